# razg_gtest(TARGET): a GoogleTest program's cases as tests, named TARGET.Suite.Case, so that
# `ctest -R TARGET` runs them all. A cross build runs the program as one test, TARGET,
# instead: listing its cases at build time would start wine for each program.
function(razg_gtest target)
    if(CMAKE_CROSSCOMPILING)
        add_test(NAME ${target} COMMAND ${target})
    else()
        include(GoogleTest)
        gtest_discover_tests(${target} TEST_PREFIX ${target}.)
    endif()
endfunction()

# razg_gtest_program(TARGET SOURCE... LIBS LIB...): a GoogleTest program made of the SOURCEs,
# linked with the LIBs and gtest_main, its cases as tests (razg_gtest). Debian's GoogleTest,
# unless the build brought its own.
function(razg_gtest_program target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LIBS")
    if(NOT TARGET GTest::gtest_main)
        find_package(GTest REQUIRED)
    endif()
    add_executable(${target} ${arg_UNPARSED_ARGUMENTS})
    target_link_libraries(${target} PRIVATE ${arg_LIBS} GTest::gtest_main)
    razg_gtest(${target})
endfunction()

