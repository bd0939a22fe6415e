include(GNUInstallDirs)

install(TARGETS brondel)
install(FILES packaging/brondel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The desktop's icon is the window's, as plain SVG.
set(icon ${PROJECT_BINARY_DIR}/brondel.svg)
add_custom_command(
    OUTPUT ${icon}
    COMMAND grep -a -o "<svg.*</svg>" ${BRONDEL_BAKED}/art/icon.shapes > ${icon}
    DEPENDS bake_art_icon_shapes ${BRONDEL_BAKED}/art/icon.shapes
    COMMENT "Extracting the icon"
    VERBATIM)
add_custom_target(brondel-icon DEPENDS ${icon})
add_dependencies(brondel brondel-icon)
install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The executable holds outlines from the typeface and music rendered with the soundfont.
install(DIRECTORY packaging/licences DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/brondel)
