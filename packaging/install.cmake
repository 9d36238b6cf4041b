# Install rules, desktop integration and the Debian package. Everything is installed relative
# to the prefix: the game finds its data from its own folder (engine/user_files.h), so a staged
# (DESTDIR) or moved prefix works the same.
#   bin/bramblefold                                  the game
#   share/bramblefold/data/                          textures, fonts, sounds, music, pictures, default.cfg
#   lib/.../bramblefold/modules/crmodule.so          the display-mode chooser
#   share/applications, share/icons/hicolor, share/metainfo, share/man/man6

set(BF_APP_ID org.bramblefold.Bramblefold)
set(BF_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(BF_DESKTOP_DIR ${CMAKE_BINARY_DIR}/desktop)
set(BF_ICON_SIZES 16 32 48 64 128 256)

# --- made at build time -----------------------------------------------------------------
configure_file(${BF_PACKAGING_DIR}/${BF_APP_ID}.metainfo.xml.in ${BF_DESKTOP_DIR}/${BF_APP_ID}.metainfo.xml @ONLY)
configure_file(${BF_PACKAGING_DIR}/bramblefold.6.in ${BF_DESKTOP_DIR}/bramblefold.6 @ONLY)
configure_file(${BF_PACKAGING_DIR}/${BF_APP_ID}.desktop ${BF_DESKTOP_DIR}/${BF_APP_ID}.desktop COPYONLY)

set(BF_ICON_FILES)
foreach(size IN LISTS BF_ICON_SIZES)
  list(APPEND BF_ICON_FILES ${BF_DESKTOP_DIR}/icons/${size}x${size}/apps/${BF_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${BF_ICON_FILES}
  COMMAND assetgen --icons ${BF_DESKTOP_DIR}/icons
  DEPENDS assetgen
  COMMENT "Drawing the desktop icons")
find_program(BF_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${BF_DESKTOP_DIR}/bramblefold.6.gz
  COMMAND ${BF_GZIP} -9nf -k ${BF_DESKTOP_DIR}/bramblefold.6
  DEPENDS ${BF_DESKTOP_DIR}/bramblefold.6
  COMMENT "Compressing the manual page")
add_custom_target(desktop_files ALL DEPENDS ${BF_ICON_FILES} ${BF_DESKTOP_DIR}/bramblefold.6.gz)

# --- install rules ----------------------------------------------------------------------
install(TARGETS bramblefold RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS crmodule LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/bramblefold/modules)
# The build's data/ minus the player's files; the shipped settings come from the source tree.
install(DIRECTORY ${BF_DATA_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/bramblefold/data
  PATTERN "user" EXCLUDE
  PATTERN "default.cfg" EXCLUDE
  PATTERN "*.tmp" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/data/default.cfg DESTINATION ${CMAKE_INSTALL_DATADIR}/bramblefold/data)
install(FILES ${BF_DESKTOP_DIR}/${BF_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${BF_DESKTOP_DIR}/${BF_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${BF_DESKTOP_DIR}/bramblefold.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
foreach(size IN LISTS BF_ICON_SIZES)
  install(FILES ${BF_DESKTOP_DIR}/icons/${size}x${size}/apps/${BF_APP_ID}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# --- the Debian package: `cpack -G DEB` in the build folder --------------------------------
set(CPACK_PACKAGE_NAME bramblefold)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Bramblefold developers <bramblefold@bramblefold.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game: split the field and reveal the picture")
set(CPACK_PACKAGE_DESCRIPTION "Balls bounce in a walled field. Split it with growing lines; every part\n\
that holds fewer than two balls is cut off and the round's picture shows\n\
through. Three difficulties, each with its own top-ten table.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Dependencies from the shared libraries the game and the module link (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The chooser module sits in a private folder; dpkg-shlibdeps is told where to find it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${BF_RUNTIME_DIR}/modules)
set(CPACK_STRIP_FILES ON)
include(CPack)
