# SPDX-License-Identifier: Zlib
# zru_add_app_test(<name> APP <sources>... TESTS <sources>... [PIXELS]
#                  [LABEL <label>])
#
# Builds an application module (APP: its class, makeApp and my_type) and
# its GoogleTest tests (TESTS) against the test kit into the executable
# <name>, and registers each test with CTest as <name>.<Suite>.<Test>. By
# default the kit records the GL calls (zru::testing); with PIXELS it draws
# with the real GL offscreen (zru::testing_pixels). LABEL goes to every test.
# Serves the source tree
# and the installed package alike.

# A macro, so that enable_testing() acts in the caller's directory scope.
macro(zru_add_app_test)
    _zru_add_app_test(${ARGV})
    enable_testing()
endmacro()

function(_zru_add_app_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "PIXELS" "LABEL" "APP;TESTS")
    if(NOT arg_APP OR NOT arg_TESTS)
        message(FATAL_ERROR "zru_add_app_test(${name}): give the module's sources after APP and the tests after TESTS")
    endif()
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "zru_add_app_test(${name}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
    endif()
    # The kit's tests run on the build machine: a cross build (the Windows
    # SDK with mingw-w64, say) builds the application and leaves them out.
    if(CMAKE_CROSSCOMPILING)
        message(STATUS "zru_add_app_test(${name}): left out of a cross build (the tests run where they are built)")
        return()
    endif()
    if(NOT TARGET GTest::gtest_main)
        find_package(GTest QUIET)
        if(NOT GTest_FOUND)
            message(FATAL_ERROR "zru_add_app_test(${name}) needs GoogleTest: install the Debian package libgtest-dev")
        endif()
    endif()
    set(kit zru::testing)
    if(arg_PIXELS)
        set(kit zru::testing_pixels)
    endif()
    if(NOT TARGET ${kit})
        message(FATAL_ERROR "zru_add_app_test(${name}): ${kit} is missing: it needs GoogleTest and EGL "
            "(the Debian packages libgtest-dev and libegl-dev), and a zru installed with its test kit")
    endif()
    add_executable(${name} ${arg_APP} ${arg_TESTS})
    target_link_libraries(${name} PRIVATE ${kit} GTest::gtest_main)
    include(GoogleTest)
    # A parameterised case is named by its index (or the name its suite
    # gives it), not by GoogleTest's print of the parameter, which for a
    # struct is its bytes.
    set(discover ${name} TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES NO_PRETTY_TYPES)
    if(arg_LABEL)
        gtest_discover_tests(${discover} PROPERTIES LABELS ${arg_LABEL})
    else()
        gtest_discover_tests(${discover})
    endif()
endfunction()
