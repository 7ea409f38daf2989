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
