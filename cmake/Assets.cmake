# Baking turns the text sources under assets/ into what the game loads; embedding packs the results, the clip
# files and Resources/ into the executable. Nothing derived is committed.
set(BRONDEL_BAKED ${PROJECT_BINARY_DIR}/baked)

# brondel_bake(OUTPUTS <paths under ${BRONDEL_BAKED}> SOURCES <files> [DEPENDS <targets>] COMMAND <words>)
#
# SOURCES are all the files that affect the result, the baking tool's own included. Results are kept under the
# hash of those files, in build/bake-cache or $BRONDEL_BAKE_CACHE, so that every preset shares them.
function(brondel_bake)
    cmake_parse_arguments(PARSE_ARGV 0 BAKE "" "" "OUTPUTS;SOURCES;DEPENDS;COMMAND")
    list(GET BAKE_OUTPUTS 0 first_output)
    list(TRANSFORM BAKE_OUTPUTS PREPEND ${BRONDEL_BAKED}/ OUTPUT_VARIABLE outputs)
    list(TRANSFORM BAKE_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ REGEX "^[^/]")
    list(POP_FRONT BAKE_COMMAND tool)
    if(TARGET ${tool})
        set(tool $<TARGET_FILE:${tool}>)
    endif()
    add_custom_command(
        OUTPUT ${outputs}
        COMMAND ${PROJECT_SOURCE_DIR}/tools/bake/cached.sh ${PROJECT_SOURCE_DIR}/build/bake-cache
                ${BAKE_SOURCES} -- ${outputs} -- ${tool} ${BAKE_COMMAND}
        DEPENDS ${BAKE_SOURCES} ${BAKE_DEPENDS}
        COMMENT "Baking ${first_output}"
        VERBATIM)
    string(MAKE_C_IDENTIFIER "bake_${first_output}" target)
    add_custom_target(${target} DEPENDS ${outputs})
    set_property(GLOBAL APPEND PROPERTY BRONDEL_BAKE_TARGETS ${target})
    set_property(GLOBAL APPEND PROPERTY BRONDEL_BAKED_FILES ${BAKE_OUTPUTS})
endfunction()

# Makes a library that holds every asset, for platform/Embedded.h to read.
function(brondel_embed library)
    get_property(baked GLOBAL PROPERTY BRONDEL_BAKED_FILES)
    get_property(bake_targets GLOBAL PROPERTY BRONDEL_BAKE_TARGETS)
    file(GLOB_RECURSE verbatim CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} Resources/*.xml assets/*.clips)

    set(manifest "")
    set(files "")
    foreach(name IN LISTS baked verbatim)
        if(name IN_LIST baked)
            set(file ${BRONDEL_BAKED}/${name})
        else()
            set(file ${PROJECT_SOURCE_DIR}/${name})
        endif()
        string(APPEND manifest "${name}\t${file}\n")
        list(APPEND files ${file})
    endforeach()

    set(pack ${PROJECT_BINARY_DIR}/assets.pack)
    file(CONFIGURE OUTPUT ${pack}.manifest CONTENT "${manifest}")
    add_custom_command(
        OUTPUT ${pack}
        COMMAND brondel-pack ${pack}.manifest ${pack}
        DEPENDS brondel-pack ${pack}.manifest ${files}
        COMMENT "Packing the assets")

    add_library(${library} STATIC tools/bake/EmbedPack.cpp)
    add_dependencies(${library} ${bake_targets})
    target_compile_definitions(${library} PRIVATE BRONDEL_PACK="${pack}")
    set_source_files_properties(tools/bake/EmbedPack.cpp PROPERTIES OBJECT_DEPENDS ${pack})
    # A compiler cache cannot see that the assembler reads the pack.
    set_target_properties(${library} PROPERTIES CXX_COMPILER_LAUNCHER "")
endfunction()
