set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -g1 -DNDEBUG")
set(CMAKE_CXX_FLAGS_DEBUG "-O1 -g1")

# The rules depend on exact arithmetic (a countdown of one second takes 31 steps), so nothing may be fused.
add_compile_options(-ffp-contract=off -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 raises these falsely inside std::string and std::optional.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized)
else()
    add_compile_options(-Wno-unknown-warning-option)
    # Clang leaves the atomics of small structs to the library.
    link_libraries(atomic)
endif()

option(BRONDEL_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)
if(BRONDEL_SANITIZE)
    set(BRONDEL_SANITIZERS -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
    add_compile_options(${BRONDEL_SANITIZERS} -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
    add_link_options(${BRONDEL_SANITIZERS})
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
