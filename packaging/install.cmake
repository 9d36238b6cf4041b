# Install rules, desktop integration and the two Debian packages. Everything is installed
# relative to the prefix: the game finds its data from its own folder (engine/user_files.h), so
# a staged (DESTDIR) or moved prefix works the same.
#   bin/bramblefold                                  the game (games/ in the Debian package)
#   share/bramblefold/data/                          textures, fonts, sounds, music, pictures, default.cfg
#   lib/.../bramblefold/modules/crmodule.so          the display-mode chooser
#   share/applications, share/icons/hicolor, share/metainfo, share/man/man6
#   share/doc/bramblefold/                           copyright, changelog.gz
#
# Install components: a plain `cmake --install` installs program, runtime and assets; the
# packages (`cpack -G DEB`) are made of
#   bramblefold       (architecture-dependent) runtime + debian_game: the game in games/
#   bramblefold-data  (Architecture: all)      assets + debian_data
# debian_game and debian_data hold what only a Debian system wants (the executable in games/
# with a desktop entry naming it, the data package's own doc folder).

set(BF_APP_ID org.bramblefold.Bramblefold)
set(BF_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(BF_DESKTOP_DIR ${CMAKE_BINARY_DIR}/desktop)
set(BF_ICON_SIZES 16 32 48 64 128 256)

# --- addresses a distributor sets ---------------------------------------------------------
# The defaults point nowhere on purpose: the project owns no domain, and ".invalid" can never
# be anybody's (RFC 2606). An empty homepage or screenshot address leaves the field out.
set(BRAMBLEFOLD_MAINTAINER "The Bramblefold developers <packager@bramblefold.invalid>" CACHE STRING
  "Maintainer of the Debian packages and signer of the changelog: \"Name <address>\"")
set(BRAMBLEFOLD_HOMEPAGE "" CACHE STRING
  "The game's web page (https://...), for the package, the copyright file and the metainfo; empty: none")
set(BRAMBLEFOLD_SCREENSHOT_URL "" CACHE STRING
  "Address of a PNG screenshot for the AppStream metainfo (https://...); empty: none")
if(NOT BRAMBLEFOLD_MAINTAINER MATCHES "^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$")
  message(FATAL_ERROR "BRAMBLEFOLD_MAINTAINER must read \"Name <address>\", not \"${BRAMBLEFOLD_MAINTAINER}\"")
endif()
foreach(url BRAMBLEFOLD_HOMEPAGE BRAMBLEFOLD_SCREENSHOT_URL)
  if(${url} AND NOT ${url} MATCHES "^https?://[^ <>\"&]+$")
    message(FATAL_ERROR "${url} must be an http(s) address without spaces, quotes, <, > or &, not \"${${url}}\"")
  endif()
endforeach()
set(BF_MAINTAINER ${BRAMBLEFOLD_MAINTAINER})

# --- where Debian puts games --------------------------------------------------------------
# A plain install keeps bin/; the package puts the game in /usr/games. Both sit one folder below
# the prefix, so the game's way to its data (BF_DATA_FROM_BIN) holds for either.
set(BF_DEBIAN_PREFIX /usr)
set(BF_DEBIAN_GAMESDIR games)
file(RELATIVE_PATH BF_DATA_FROM_GAMES /p/${BF_DEBIAN_GAMESDIR} /p/${CMAKE_INSTALL_DATADIR}/bramblefold)
file(RELATIVE_PATH BF_MODULE_FROM_GAMES /p/${BF_DEBIAN_GAMESDIR} /p/${CMAKE_INSTALL_LIBDIR}/bramblefold)
if(NOT BF_DATA_FROM_GAMES STREQUAL BF_DATA_FROM_BIN OR NOT BF_MODULE_FROM_GAMES STREQUAL BF_MODULE_FROM_BIN)
  message(FATAL_ERROR "the game in ${CMAKE_INSTALL_BINDIR}/ and in ${BF_DEBIAN_GAMESDIR}/ would look for "
    "its data in different places: keep CMAKE_INSTALL_BINDIR one folder below the prefix")
endif()

# --- made at configure and build time -------------------------------------------------------
# The changelog names the version it describes; a release without its entry stops here.
file(STRINGS ${BF_PACKAGING_DIR}/changelog.in BF_CHANGELOG_HEAD LIMIT_COUNT 1)
if(NOT BF_CHANGELOG_HEAD MATCHES "^bramblefold \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog.in starts with \"${BF_CHANGELOG_HEAD}\": "
    "add an entry for version ${PROJECT_VERSION} at its top")
endif()

set(BF_METAINFO_URLS "")
if(BRAMBLEFOLD_HOMEPAGE)
  string(APPEND BF_METAINFO_URLS "\n  <url type=\"homepage\">${BRAMBLEFOLD_HOMEPAGE}</url>")
endif()
if(BRAMBLEFOLD_SCREENSHOT_URL)
  string(APPEND BF_METAINFO_URLS "
  <screenshots>
    <screenshot type=\"default\">
      <caption>A round half revealed, with the info window beside the field</caption>
      <image>${BRAMBLEFOLD_SCREENSHOT_URL}</image>
    </screenshot>
  </screenshots>")
endif()
set(BF_COPYRIGHT_SOURCE "")
if(BRAMBLEFOLD_HOMEPAGE)
  set(BF_COPYRIGHT_SOURCE "\nSource: ${BRAMBLEFOLD_HOMEPAGE}")
endif()

configure_file(${BF_PACKAGING_DIR}/${BF_APP_ID}.metainfo.xml.in ${BF_DESKTOP_DIR}/${BF_APP_ID}.metainfo.xml @ONLY)
configure_file(${BF_PACKAGING_DIR}/bramblefold.6.in ${BF_DESKTOP_DIR}/bramblefold.6 @ONLY)
configure_file(${BF_PACKAGING_DIR}/copyright.in ${BF_DESKTOP_DIR}/copyright @ONLY)
configure_file(${BF_PACKAGING_DIR}/changelog.in ${BF_DESKTOP_DIR}/changelog @ONLY)
# The desktop entry runs the game by name where the install is on PATH; the package's names
# /usr/games/bramblefold, which not every desktop session has on its PATH.
set(BF_DESKTOP_EXEC bramblefold)
configure_file(${BF_PACKAGING_DIR}/${BF_APP_ID}.desktop.in ${BF_DESKTOP_DIR}/${BF_APP_ID}.desktop @ONLY)
set(BF_DESKTOP_EXEC ${BF_DEBIAN_PREFIX}/${BF_DEBIAN_GAMESDIR}/bramblefold)
configure_file(${BF_PACKAGING_DIR}/${BF_APP_ID}.desktop.in ${BF_DESKTOP_DIR}/debian/${BF_APP_ID}.desktop @ONLY)

set(BF_ICON_FILES)
foreach(size IN LISTS BF_ICON_SIZES)
  list(APPEND BF_ICON_FILES ${BF_DESKTOP_DIR}/icons/${size}x${size}/apps/${BF_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${BF_ICON_FILES}
  COMMAND assetgen --icons ${BF_DESKTOP_DIR}/icons
  DEPENDS assetgen
  COMMENT "Drawing the desktop icons")
# gzip -9n: the best compression, and no name or time stamp inside (the same bytes every build).
find_program(BF_GZIP gzip REQUIRED)
set(BF_GZIPPED)
foreach(name bramblefold.6 changelog)
  add_custom_command(OUTPUT ${BF_DESKTOP_DIR}/${name}.gz
    COMMAND ${BF_GZIP} -9nf -k ${BF_DESKTOP_DIR}/${name}
    DEPENDS ${BF_DESKTOP_DIR}/${name}
    COMMENT "Compressing ${name}")
  list(APPEND BF_GZIPPED ${BF_DESKTOP_DIR}/${name}.gz)
endforeach()
add_custom_target(desktop_files ALL DEPENDS ${BF_ICON_FILES} ${BF_GZIPPED})

# --- install rules ----------------------------------------------------------------------
# Stripped installs (`cmake --install --strip`, and every package) also lose the compiler's
# .comment and the .note sections, as Debian's dh_strip does.
# bf_strip_comments(COMPONENT FILE [EXCLUDE_FROM_ALL]): FILE as installed by COMPONENT.
find_program(BF_OBJCOPY objcopy)
function(bf_strip_comments component file)
  if(BF_OBJCOPY)
    install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${BF_OBJCOPY}\" --remove-section=.comment --remove-section=.note
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${file}\" COMMAND_ERROR_IS_FATAL ANY)
endif()" COMPONENT ${component} ${ARGN})
  endif()
endfunction()

set(BF_MODULE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/bramblefold/modules)
install(TARGETS bramblefold RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
bf_strip_comments(program ${CMAKE_INSTALL_BINDIR}/bramblefold)
install(FILES ${BF_DESKTOP_DIR}/${BF_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
  COMPONENT program)

install(TARGETS crmodule LIBRARY DESTINATION ${BF_MODULE_INSTALL_DIR} COMPONENT runtime)
bf_strip_comments(runtime ${BF_MODULE_INSTALL_DIR}/crmodule.so)
install(FILES ${BF_DESKTOP_DIR}/${BF_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
  COMPONENT runtime)
install(FILES ${BF_DESKTOP_DIR}/bramblefold.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT runtime)
foreach(size IN LISTS BF_ICON_SIZES)
  install(FILES ${BF_DESKTOP_DIR}/icons/${size}x${size}/apps/${BF_APP_ID}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT runtime)
endforeach()
install(FILES ${BF_DESKTOP_DIR}/copyright ${BF_DESKTOP_DIR}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/bramblefold COMPONENT runtime)

# The build's data/ minus the player's files; the shipped settings come from the source tree.
install(DIRECTORY ${BF_DATA_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/bramblefold/data COMPONENT assets
  PATTERN "user" EXCLUDE
  PATTERN "default.cfg" EXCLUDE
  PATTERN "*.tmp" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/data/default.cfg DESTINATION ${CMAKE_INSTALL_DATADIR}/bramblefold/data
  COMPONENT assets)

# Only in the packages.
install(TARGETS bramblefold RUNTIME DESTINATION ${BF_DEBIAN_GAMESDIR} COMPONENT debian_game EXCLUDE_FROM_ALL)
bf_strip_comments(debian_game ${BF_DEBIAN_GAMESDIR}/bramblefold EXCLUDE_FROM_ALL)
install(FILES ${BF_DESKTOP_DIR}/debian/${BF_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
  COMPONENT debian_game EXCLUDE_FROM_ALL)
install(FILES ${BF_DESKTOP_DIR}/copyright ${BF_DESKTOP_DIR}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/bramblefold-data COMPONENT debian_data EXCLUDE_FROM_ALL)

include(${BF_PACKAGING_DIR}/debian.cmake)
