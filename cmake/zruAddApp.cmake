# SPDX-License-Identifier: Zlib
# zru_add_app(<name> <sources>...)
#
# Builds an application executable from the generic launcher, the given
# application module and the framework, and exports exactly the module's
# `makeApp` and `my_type` by name. This is the one place that knows how each
# platform exports names from an executable. The same file serves the source
# tree and the installed package, where it lies beside zruConfig.cmake.

include(CheckLinkerFlag)

# Windows programs carry an application manifest (zruApp.manifest) as a
# resource, which mingw-w64 compiles with its resource compiler.
if(WIN32 AND NOT MSVC)
    enable_language(RC)
endif()

function(zru_add_app name)
    if(EMSCRIPTEN)
        add_executable(${name} ${ARGN})
        target_link_libraries(${name} PRIVATE zru::launcher zru::zru)
        # A page of its own, <name>.html, loading <name>.js and <name>.wasm.
        set_target_properties(${name} PROPERTIES SUFFIX ".js")
        # The wasm module's export section holds the two names (and main);
        # a module that lacks either fails to link. At -O2 export names stay
        # whole and my_type stays a global; -O3 would rename or drop them.
        target_link_options(${name} PRIVATE
            "SHELL:-s EXPORTED_FUNCTIONS=_main,_makeApp,_my_type"
            "SHELL:-s ENVIRONMENT=web"
            -O2)
        # The GL layer is linked as a JavaScript library: relink when it changes.
        set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS "${ZRU_WEB_DIR}/glLayer.js")
        # Linking at -O2 runs emscripten's JavaScript optimiser under the
        # machine's node, which finds Debian's JavaScript modules (acorn) only
        # on this path when that node is not Debian's own. Given to this link
        # step alone, unless the project chose a launcher of its own.
        get_target_property(launcher ${name} CXX_LINKER_LAUNCHER)
        if(NOT launcher AND EXISTS /usr/share/nodejs)
            set_target_properties(${name} PROPERTIES CXX_LINKER_LAUNCHER
                "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs:$ENV{NODE_PATH}")
        endif()
        set(ZRU_APP_NAME ${name})
        configure_file("${ZRU_WEB_DIR}/page.html.in" "${CMAKE_CURRENT_BINARY_DIR}/${name}.page.html" @ONLY)
        file(GENERATE OUTPUT "$<TARGET_FILE_DIR:${name}>/${name}.html"
            INPUT "${CMAKE_CURRENT_BINARY_DIR}/${name}.page.html")
        return()
    endif()
    if(WIN32)
        add_executable(${name} ${ARGN})
        target_link_libraries(${name} PRIVATE zru::launcher zru::zru)
        # The export table of the .exe, numbered from 1 in name order.
        target_sources(${name} PRIVATE "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/zruAppExports.def")
        # CMake hands a .def to the linker of an executable only with exports enabled.
        set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
        # The manifest declaring per-monitor DPI awareness: MSVC's linker
        # embeds a .manifest source itself; elsewhere it is resource 1 of
        # type 24 (RT_MANIFEST), from a resource script made here.
        set(manifest "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/zruApp.manifest")
        if(MSVC)
            target_sources(${name} PRIVATE "${manifest}")
        else()
            set(script "${CMAKE_CURRENT_BINARY_DIR}/zruAppManifest.rc")
            file(CONFIGURE OUTPUT "${script}" CONTENT "1 24 \"${manifest}\"\n")
            target_sources(${name} PRIVATE "${script}")
            set_property(SOURCE "${script}" APPEND PROPERTY OBJECT_DEPENDS "${manifest}")
        endif()
        return()
    endif()
    # Elsewhere the GNU ld flags below do it (GNU ld 2.35+, gold, lld, mold);
    # a linker that does not know them must stop the build here rather than
    # give an executable that exports nothing. Checked once per build tree.
    check_linker_flag(CXX "LINKER:--export-dynamic-symbol=makeApp" ZRU_LINKER_EXPORTS_BY_NAME)
    if(NOT ZRU_LINKER_EXPORTS_BY_NAME)
        message(FATAL_ERROR
            "zru_add_app(${name}): the linker that the ${CMAKE_CXX_COMPILER_ID} compiler uses on ${CMAKE_SYSTEM_NAME} does "
            "not take --export-dynamic-symbol, so makeApp and my_type cannot be exported by name. "
            "zru_add_app knows Windows (a .def file) and GNU ld-compatible linkers (GNU ld 2.35 or "
            "later, gold, lld, mold).")
    endif()
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE zru::launcher zru::zru)
    # The executable's dynamic symbol table, holding these two and no more.
    # -fPIC keeps the module's uses of shared-library data (stderr, say)
    # behind the GOT, so no copy relocation adds a name of its own.
    target_compile_options(${name} PRIVATE -fPIC)
    # --require-defined turns a module that lacks one of them into a link
    # error rather than an executable that silently exports less. The same
    # flags are written out in zru.pc for builds without CMake.
    target_link_options(${name} PRIVATE
        "LINKER:--require-defined=makeApp"
        "LINKER:--require-defined=my_type"
        "LINKER:--export-dynamic-symbol=makeApp"
        "LINKER:--export-dynamic-symbol=my_type")
endfunction()
