# SPDX-License-Identifier: Zlib
# zru_install_demo(<app> <man section>)
#
# Installs an application of this tree for a Linux desktop, in the install
# component `demos`: the program in bin, its .desktop entry and SVG icon (so
# it shows in the desktop's menu) and its manual page (zru_install_manual).
# The entry, icon and page lie beside the application's sources as
# <app>.desktop, <app>.svg and <app>.<section>.
# On every platform, the application joins the list of shipped programs
# (zru_write_program_list).
function(zru_install_demo app section)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    set_property(GLOBAL APPEND PROPERTY ZRU_SHIPPED_PROGRAMS "${app} ${folder}")
    if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
        return()
    endif()
    set(dir ${CMAKE_CURRENT_SOURCE_DIR})
    install(TARGETS ${app} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT demos)
    install(FILES ${dir}/${app}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT demos)
    install(FILES ${dir}/${app}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        COMPONENT demos)
    zru_install_manual(${dir}/${app}.${section} demos)
endfunction()

# zru_install_manual(<page file> <component>)
#
# Gzips a manual page named <name>.<section> at build time and installs it
# in share/man/man<section>, in the given install component.
function(zru_install_manual page component)
    get_filename_component(file ${page} NAME)
    string(REGEX MATCH "[^.]+$" section ${file})
    set(man ${CMAKE_CURRENT_BINARY_DIR}/${file}.gz)
    # -n: no name or time stamp inside, so the page is the same on every build.
    add_custom_command(OUTPUT ${man}
        COMMAND gzip -9 -n -c ${page} > ${man}
        DEPENDS ${page}
        VERBATIM)
    add_custom_target(${file}_manual ALL DEPENDS ${man})
    install(FILES ${man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section} COMPONENT ${component})
endfunction()

# zru_write_program_list(<file>)
#
# Writes the shipped programs, one a line as "<name> <folder>" (the folder of
# its sources and of its build, relative to the tree's top), in the order
# they were added: the one list that the packaging scripts, the site's build
# and the tests read.
function(zru_write_program_list file)
    get_property(programs GLOBAL PROPERTY ZRU_SHIPPED_PROGRAMS)
    list(JOIN programs "\n" text)
    file(GENERATE OUTPUT ${file} CONTENT "${text}\n")
endfunction()
