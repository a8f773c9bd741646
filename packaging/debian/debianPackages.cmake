# SPDX-License-Identifier: Zlib
# Two Debian packages made by CPack from the install components:
#   libzru-dev  the libraries, the header, the CMake package, zru.pc and
#               whatever else is installed without a component of its own;
#   zru-demos   petalDemo and sketchPad with their menu entries, icons and
#               manual pages.
# scripts/make-debs.sh configures a build for /usr and runs CPack.

set(ZRU_DEB_MAINTAINER "zru developers <zru-devel@example.org>")

# Each package's copyright and changelog, in /usr/share/doc/<package>. The
# changelog is gzipped without a time stamp so that builds are reproducible.
set(ZRU_DEB_CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog)
string(TIMESTAMP ZRU_DEB_DATE "%a, %d %b %Y 00:00:00 +0000" UTC)
file(WRITE ${ZRU_DEB_CHANGELOG}
    "zru (${PROJECT_VERSION}) unstable; urgency=medium\n\n"
    "  * Packaged from the source tree by scripts/make-debs.sh.\n\n"
    " -- ${ZRU_DEB_MAINTAINER}  ${ZRU_DEB_DATE}\n")
execute_process(COMMAND gzip -9 -n -f ${ZRU_DEB_CHANGELOG} COMMAND_ERROR_IS_FATAL ANY)
# The machine-readable copyright (DEP-5), made from LICENSE.txt: its
# copyright line, and its text after that line with each line indented by one
# space and each blank line a " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE.txt ZRU_LICENCE_TEXT)
if(NOT ZRU_LICENCE_TEXT MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(.+[^\n])\n*$")
    message(FATAL_ERROR "LICENSE.txt has no line 'Copyright (c) <year> <holder>' followed by the licence's text")
endif()
set(ZRU_COPYRIGHT "${CMAKE_MATCH_1}")
string(REPLACE "\n" "\n " ZRU_LICENCE_TEXT " ${CMAKE_MATCH_2}")
string(REPLACE "\n \n" "\n .\n" ZRU_LICENCE_TEXT "${ZRU_LICENCE_TEXT}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${CMAKE_CURRENT_BINARY_DIR}/debian/copyright @ONLY)

foreach(component_package "dev|libzru-dev" "demos|zru-demos")
    string(REPLACE "|" ";" component_package "${component_package}")
    list(GET component_package 0 component)
    list(GET component_package 1 package)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/debian/copyright ${ZRU_DEB_CHANGELOG}.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()

# lintian's objection to -fPIC in zru.pc, answered (see the file).
configure_file(${CMAKE_CURRENT_LIST_DIR}/libzru-dev.lintian-overrides.in
    ${CMAKE_CURRENT_BINARY_DIR}/debian/libzru-dev @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/debian/libzru-dev
    DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides COMPONENT dev)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zru)
set(CPACK_PACKAGE_VENDOR "zru developers")
set(CPACK_PACKAGE_CONTACT ${ZRU_DEB_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZRU_DEB_MAINTAINER})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL dev demos)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libzru-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
# What building an application against the static libraries needs.
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "libglut-dev | freeglut3-dev, libglu1-mesa-dev | libglu-dev, libgl-dev")
set(CPACK_DEBIAN_DEV_PACKAGE_RECOMMENDS "cmake (>= 3.20), pkgconf | pkg-config, g++ | c++-compiler")
# The test kit: GoogleTest and EGL for zru_add_app_test, Xvfb and openbox for zru-xsession.
set(CPACK_DEBIAN_DEV_PACKAGE_SUGGESTS "libgtest-dev, libegl-dev, libegl-mesa0, xvfb, openbox, xdotool")
set(CPACK_DEBIAN_DEV_DESCRIPTION "small application framework over GLUT, OpenGL 1.1 and GLU
zru gives an application a full-screen GLUT window, a drawing frame whose
z = 0 plane lies on the window's pixels, a clock, HSB colour, settings with
an integer state interface and the classes zrGeo and zrApp, whose virtual
operations receive the window's events. An application is one module that
publishes makeApp and my_type; the generic launcher supplies main.
.
This package holds the static libraries, the header zru.h, the CMake
package (find_package(zru), zru_add_app), the pkg-config file zru.pc and
the test kit zru::testing (zru_add_app_test).")

set(CPACK_DEBIAN_DEMOS_PACKAGE_NAME zru-demos)
set(CPACK_DEBIAN_DEMOS_PACKAGE_SECTION graphics)
# The shared libraries the programs load (libglut, libGL, libGLU, libc, ...).
set(CPACK_DEBIAN_DEMOS_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_DEMOS_DESCRIPTION "demo programs of the zru framework
petalDemo draws translucent coloured squares that fan out from a row and
keep turning; sketchPad is a small drawing program. Both open a full-screen
window (F1 switches to a window, Esc quits) and appear in the desktop's menu.")

include(CPack)
