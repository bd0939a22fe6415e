# The build's settings. They reach the code through platform/BuildSettings.h.
option(BRONDEL_PUBLIC_BUILD "Leave out the development keys" ON)
option(BRONDEL_LOCAL_BUILD "Read tables, levels and maps from Asset/ and show a battle clock" OFF)
set(BRONDEL_PORTAL none CACHE STRING "The portal that this build is for: none, zembria or adnetwork")
set(BRONDEL_ADNETWORK_GAME_ID "" CACHE STRING "The game's identifier at the advertising network")
set(BRONDEL_ZEMBRIA_API_PATH "" CACHE STRING "The portal's folder when the command line names none")
foreach(link SPONSOR SPONSOR_GAME_PAGE SPONSOR_SOCIAL1 SPONSOR_SOCIAL2 VARO_GAMES VARO_SOCIAL1 VARO_SOCIAL2
        MORE_GAMES BANNER BANNER_CLICK)
    set(BRONDEL_${link}_URL "" CACHE STRING "An http or https address; empty for none")
endforeach()

if(NOT BRONDEL_PORTAL MATCHES "^(none|zembria|adnetwork)$")
    message(FATAL_ERROR "BRONDEL_PORTAL must be none, zembria or adnetwork, not '${BRONDEL_PORTAL}'")
endif()
string(TOUPPER ${BRONDEL_PORTAL} BRONDEL_PORTAL_UPPER)
configure_file(cmake/BuildConfig.h.in generated/BuildConfig.h @ONLY)

if(BRONDEL_LOCAL_BUILD)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/Resources ${PROJECT_BINARY_DIR}/Asset SYMBOLIC)
endif()
