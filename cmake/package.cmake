# `make deb`: a Debian package of what `make install` installs, under /usr, made by CPack. Its
# dependencies are computed from the program by dpkg-shlibdeps, with the libraries it loads
# itself added; the man pages and the changelog are compressed as Debian's policy asks, in the
# staging folder only.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mecanografia)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Equipo de mecanografia <mecanografia@dovuzoze.es>"
    CACHE STRING "The package's maintainer, as Name <address>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Spanish typing course and typing game")
set(CPACK_PACKAGE_DESCRIPTION
    "Curso de mecanografía is a typing course in Spanish with the look of a VGA
screen and the sounds of a PC speaker. Four exercises run over 32 Spanish
phrases, with a drawn keyboard that lights the key typed last and the
statistics of every phrase; a 32-phrase challenge keeps a five-line table
of the best scores, and a race sets the player against a computer rival.")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The voice's library and libpng, which the program loads only when the voice first speaks or a
# screenshot is first written, so that dpkg-shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libspeechd2, libpng16-16")
# The voice speaks through the speech service with a Spanish voice; the game plays on silently
# without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "speech-dispatcher, speech-dispatcher-espeak-ng")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

configure_file(data/changelog.in ${CMAKE_BINARY_DIR}/data/changelog @ONLY)
set(MECANO_PACKAGE_DOCDIR ${CPACK_PACKAGING_INSTALL_PREFIX}/${CMAKE_INSTALL_DOCDIR})
set(MECANO_PACKAGE_BINDIR ${CPACK_PACKAGING_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR})
set(MECANO_PACKAGE_MANDIR ${CPACK_PACKAGING_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR})
configure_file(cmake/compress_for_debian.cmake.in
               ${CMAKE_BINARY_DIR}/compress_for_debian.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_BINARY_DIR}/compress_for_debian.cmake)

include(CPack)
