# Installing txq like a Linux program: the programs to bin/, the shipped
# data to share/txq, the manual pages to share/man/man1. GNUInstallDirs
# honours --prefix and DESTDIR. The programs find an installed copy's data
# relative to their own folder, so the path between the two is built in.
include(GNUInstallDirs)

file(RELATIVE_PATH TXQ_DATA_FROM_BIN
  ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/txq)
set_source_files_properties(${CMAKE_SOURCE_DIR}/common/home_dir.cpp PROPERTIES
  COMPILE_DEFINITIONS "TXQ_DATA_FROM_BIN=\"${TXQ_DATA_FROM_BIN}\"")

install(TARGETS txq txqcfg RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Every shipped file of data/ (the help sources and the folder's README are
# not shipped: TXQ.HLP is made from them); the folders go in below.
file(GLOB TXQ_SHIPPED_DATA LIST_DIRECTORIES false CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
list(FILTER TXQ_SHIPPED_DATA EXCLUDE REGEX "/README\\.md$")
install(FILES ${TXQ_SHIPPED_DATA} DESTINATION ${CMAKE_INSTALL_DATADIR}/txq)
# The BBS code lists lie beside the other data, where BBSCONFIGFILENAME
# names them.
if(EXISTS ${CMAKE_SOURCE_DIR}/data/bbs)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/bbs/ DESTINATION ${CMAKE_INSTALL_DATADIR}/txq)
endif()

# The manual pages go in compressed, as Debian's policy asks.
set(TXQ_MAN_PAGES)
foreach(page txq.1 txqcfg.1)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND gzip -n -9 -c ${CMAKE_SOURCE_DIR}/${page} > ${CMAKE_BINARY_DIR}/man/${page}.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/${page})
  list(APPEND TXQ_MAN_PAGES ${CMAKE_BINARY_DIR}/man/${page}.gz)
endforeach()
add_custom_target(txq_man_pages ALL DEPENDS ${TXQ_MAN_PAGES})
install(FILES ${TXQ_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The desktop entry and the icon of the window.
if(EXISTS ${CMAKE_SOURCE_DIR}/data/desktop/txq.desktop)
  install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/txq.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endif()
if(EXISTS ${CMAKE_SOURCE_DIR}/data/desktop/txq.png)
  install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/txq.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps)
endif()

# The copyright file and the changelog that Debian's policy asks of every
# package, in share/doc/txq.
set(TXQ_DEB_DOC ${CMAKE_BINARY_DIR}/deb-doc)
file(MAKE_DIRECTORY ${TXQ_DEB_DOC})
configure_file(${CMAKE_SOURCE_DIR}/cmake/deb/copyright ${TXQ_DEB_DOC}/copyright COPYONLY)
configure_file(${CMAKE_SOURCE_DIR}/cmake/deb/changelog.in ${TXQ_DEB_DOC}/changelog @ONLY)
add_custom_command(OUTPUT ${TXQ_DEB_DOC}/changelog.gz
  COMMAND gzip -n -9 -c ${TXQ_DEB_DOC}/changelog > ${TXQ_DEB_DOC}/changelog.gz
  DEPENDS ${TXQ_DEB_DOC}/changelog)
add_custom_target(txq_deb_doc ALL DEPENDS ${TXQ_DEB_DOC}/changelog.gz)
install(FILES ${TXQ_DEB_DOC}/copyright ${TXQ_DEB_DOC}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# cpack -G DEB in the build folder makes the Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME txq)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "txq developers <txq@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for text-mode screen art (ANSI, Avatar, ASCII)")
set(CPACK_PACKAGE_DESCRIPTION "txq is a full-screen, keyboard-driven editor for text-mode screen art:
pictures, BBS menus and logon screens drawn with the 256 characters of code
page 437 in the 16 PC text colours. It edits up to eight pages, saves ANSI,
Avatar and ASCII files, and comes with txqcfg, its configuration program.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Sound is loaded at run time when the first tone plays.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsdl2-2.0-0")
set(CPACK_STRIP_FILES ON)
include(CPack)
