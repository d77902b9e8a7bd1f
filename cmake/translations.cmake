# The catalogues of the texts that the program writes outside the game's screens (po/, one
# LANGUAGE.po for each language of po/LINGUAS), built into the build folder's locale/ and
# installed with the game, where the program finds them beside itself. The desktop entry and the
# metainfo take their translations from the same catalogues (cmake/install.cmake).

find_program(MSGFMT msgfmt REQUIRED)
file(STRINGS po/LINGUAS MECANO_LANGUAGES REGEX "^[^#]")
# The catalogues' sources, on which whatever takes their translations depends.
set(MECANO_PO_FILES)
foreach(language IN LISTS MECANO_LANGUAGES)
    list(APPEND MECANO_PO_FILES ${CMAKE_SOURCE_DIR}/po/${language}.po)
endforeach()
set(catalogues)
foreach(language IN LISTS MECANO_LANGUAGES)
    set(folder ${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES)
    set(catalogue ${folder}/mecanografia.mo)
    add_custom_command(
        OUTPUT ${catalogue}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${MSGFMT} --check --output-file=${catalogue}
                ${CMAKE_SOURCE_DIR}/po/${language}.po
        DEPENDS po/${language}.po)
    install(FILES ${catalogue} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES
            COMPONENT game)
    list(APPEND catalogues ${catalogue})
endforeach()
add_custom_target(catalogues ALL DEPENDS ${catalogues})
# The program is staged with its catalogues (`make run` builds the program alone).
add_dependencies(mecanografia catalogues)
# `cmake --build build --target pot`: the template written anew from the sources, and each
# catalogue brought up to it, its new texts left for the translator.
set(merges)
foreach(language IN LISTS MECANO_LANGUAGES)
    list(APPEND merges COMMAND msgmerge --quiet --update --no-wrap --backup=none
         ${CMAKE_SOURCE_DIR}/po/${language}.po ${CMAKE_SOURCE_DIR}/po/mecanografia.pot)
endforeach()
add_custom_target(pot
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}
            -DOUTPUT=${CMAKE_SOURCE_DIR}/po/mecanografia.pot -P
            ${CMAKE_SOURCE_DIR}/cmake/extract_texts.cmake
    ${merges}
    VERBATIM)
