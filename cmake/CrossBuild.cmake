# What a cross build (Windows, from Debian) takes from the build machine: the header-only
# libraries' headers, and GoogleTest built from Debian's source with the cross compiler.

if(NOT CMAKE_CROSSCOMPILING)
    return()
endif()

# XP's headers, so that a call to anything newer fails to compile and can only be looked up
# at run time. GCC 13 and later want Vista's for their own thread support, which every C++
# header may include: with those, the XP import check alone says that XP loads the programs.
if(WIN32)
    if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        add_compile_definitions(_WIN32_WINNT=0x0501 WINVER=0x0501)
    else()
        add_compile_definitions(_WIN32_WINNT=0x0600 WINVER=0x0600)
    endif()
endif()

# A folder of links to just those headers, so that no other header of the build machine
# (its C library's above all) comes near the cross compiler.
set(razg_host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${razg_host_headers})
function(razg_header_only target folder)
    find_path(razg_${folder}_dir ${folder} PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    file(CREATE_LINK ${razg_${folder}_dir}/${folder} ${razg_host_headers}/${folder} SYMBOLIC)
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    target_include_directories(${target} SYSTEM INTERFACE ${razg_host_headers})
endfunction()
razg_header_only(CLI11::CLI11 CLI)
razg_header_only(nlohmann_json::nlohmann_json nlohmann)

if(BUILD_TESTING)
    find_path(razg_googletest_source CMakeLists.txt PATHS /usr/src/googletest NO_DEFAULT_PATH
              NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
    # The win32 thread model has no std::mutex: GoogleTest's one use of it is replaced, for
    # GoogleTest and every test alike.
    include_directories(BEFORE ${CMAKE_CURRENT_LIST_DIR}/gtest-win32)
    add_subdirectory(${razg_googletest_source} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
    foreach(library gtest gtest_main gmock gmock_main)
        if(NOT TARGET GTest::${library})
            add_library(GTest::${library} ALIAS ${library})
        endif()
    endforeach()
endif()
