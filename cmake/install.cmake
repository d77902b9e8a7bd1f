# What `make install` puts in place, under CMAKE_INSTALL_PREFIX (and DESTDIR): the game, the
# table of scores it ships with, the catalogues of its messages, its desktop entry, icons,
# metainfo and man pages, and its terms.
# The game's own files are the "game" component, which `make run` stages alone.

# Folders get the modes a package expects, whatever the builder's umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS mecanografia RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
install(FILES data/res.dat DESTINATION ${CMAKE_INSTALL_DATADIR}/mecanografia COMPONENT game)

# The icons: a key of the keyboard picture, painted at build time by paint-icon
# (cmake/tools.cmake) with the game's own screen code.
set(MECANO_ICON_SIZES 16 32 48 64 128 256)
set(icons)
foreach(size IN LISTS MECANO_ICON_SIZES)
    set(folder ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps)
    set(icon ${folder}/${MECANO_APP_ID}.png)
    add_custom_command(
        OUTPUT ${icon}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND paint-icon ${size} ${icon}
        DEPENDS paint-icon)
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            COMPONENT desktop)
    list(APPEND icons ${icon})
endforeach()
add_custom_target(icons ALL DEPENDS ${icons})

# The texts that name the version, the id or the installed paths are filled in here.
set(MECANO_DATA ${CMAKE_BINARY_DIR}/data)
# The desktop entry and the metainfo then get the translations of po/ merged in.
configure_file(data/mecanografia.desktop.in ${MECANO_DATA}/${MECANO_APP_ID}.desktop.in @ONLY)
configure_file(data/mecanografia.metainfo.xml.in
               ${MECANO_DATA}/${MECANO_APP_ID}.metainfo.xml.in @ONLY)
set(translated)
foreach(kind desktop metainfo.xml)
    if(kind STREQUAL desktop)
        set(merge --desktop)
    else()
        set(merge --xml)
    endif()
    set(file ${MECANO_DATA}/${MECANO_APP_ID}.${kind})
    add_custom_command(
        OUTPUT ${file}
        COMMAND ${MSGFMT} ${merge} --template=${file}.in -d ${CMAKE_SOURCE_DIR}/po
                --output-file=${file}
        DEPENDS ${file}.in ${MECANO_PO_FILES} po/LINGUAS)
    list(APPEND translated ${file})
endforeach()
add_custom_target(desktop-files ALL DEPENDS ${translated})
configure_file(data/mecanografia.6.in ${MECANO_DATA}/mecanografia.6 @ONLY)
configure_file(man/es/man6/mecanografia.6.in ${MECANO_DATA}/es/mecanografia.6 @ONLY)
install(FILES ${MECANO_DATA}/${MECANO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT desktop)
install(FILES ${MECANO_DATA}/${MECANO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT desktop)
install(FILES ${MECANO_DATA}/mecanografia.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6
        COMPONENT desktop)
install(FILES ${MECANO_DATA}/es/mecanografia.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/es/man6
        COMPONENT desktop)
install(FILES data/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT desktop)
