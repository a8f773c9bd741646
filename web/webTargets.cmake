# SPDX-License-Identifier: Zlib
# GL, GLU and GLUT for the browser, as the targets that find_package(OpenGL)
# and find_package(GLUT) give elsewhere: emscripten's GL 1.1 emulation and
# its GLUT, with web/glLayer.js linked after them to mend where they fall
# short. Included by the source tree and by the installed package alike.
set(ZRU_WEB_DIR ${CMAKE_CURRENT_LIST_DIR})

# The GL layer replaces and reaches into functions of one emscripten release
# (the one it names); with another one it would fail at run time in ways hard
# to trace, so the configuration stops here. The link checks it again.
file(STRINGS "${ZRU_WEB_DIR}/glLayer.js" zruLayerRelease REGEX "^ *madeFor: '[^']*',")
string(REGEX REPLACE ".*madeFor: '([^']*)'.*" "\\1" zruLayerRelease "${zruLayerRelease}")
if(NOT EMSCRIPTEN_VERSION STREQUAL zruLayerRelease)
    message(FATAL_ERROR
        "zru's web layer (${ZRU_WEB_DIR}/glLayer.js) is made for emscripten ${zruLayerRelease}, and this is "
        "emscripten '${EMSCRIPTEN_VERSION}' (${CMAKE_CXX_COMPILER}). Build with emscripten ${zruLayerRelease} "
        "(Debian 12's package emscripten).")
endif()

if(NOT TARGET OpenGL::GL)
    add_library(OpenGL::GL INTERFACE IMPORTED)
    # No WebGL extension is turned on unasked: turning on every one the
    # browser offers costs a software renderer a quarter of a second before
    # the first frame. The layer turns on the ones GL 1.1 needs (32-bit
    # indices, float pixels).
    target_link_options(OpenGL::GL INTERFACE
        "SHELL:-s LEGACY_GL_EMULATION=1"
        "SHELL:-s GL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0"
        "SHELL:--js-library ${ZRU_WEB_DIR}/glLayer.js")
endif()
if(NOT TARGET OpenGL::GLU)
    add_library(OpenGL::GLU INTERFACE IMPORTED)
endif()
if(NOT TARGET GLUT::GLUT)
    add_library(GLUT::GLUT INTERFACE IMPORTED)
    # emscripten's glut.h, and the freeglut extension names the framework asks.
    target_include_directories(GLUT::GLUT INTERFACE ${ZRU_WEB_DIR}/include)
    # The wind-down's exit(status) ends the runtime, so the page learns the status.
    target_link_options(GLUT::GLUT INTERFACE "SHELL:-s EXIT_RUNTIME=1")
endif()
