# zru_install_demo(<app> <man section>)
#
# Installs an application of this tree for a Linux desktop, in the install
# component `demos`: the program in bin, its .desktop entry and SVG icon (so
# it shows in the desktop's menu) and its manual page, gzipped at build time.
# The entry, icon and page lie beside the application's sources as
# <app>.desktop, <app>.svg and <app>.<section>.
function(zru_install_demo app section)
    if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
        return()
    endif()
    set(dir ${CMAKE_CURRENT_SOURCE_DIR})
    set(man ${CMAKE_CURRENT_BINARY_DIR}/${app}.${section}.gz)
    # -n: no name or time stamp inside, so the page is the same on every build.
    add_custom_command(OUTPUT ${man}
        COMMAND gzip -9 -n -c ${dir}/${app}.${section} > ${man}
        DEPENDS ${dir}/${app}.${section}
        VERBATIM)
    add_custom_target(${app}_manual ALL DEPENDS ${man})
    install(TARGETS ${app} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT demos)
    install(FILES ${dir}/${app}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT demos)
    install(FILES ${dir}/${app}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        COMPONENT demos)
    install(FILES ${man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section} COMPONENT demos)
endfunction()
