# The Debian packages: `cpack -G DEB` in the build folder makes
#   bramblefold_<version>_<arch>.deb      the game, the chooser module, desktop files, manual
#   bramblefold-data_<version>_all.deb    the textures, pictures, fonts, sounds and music
# The data is the same on every architecture, so it is built once and shared, as Debian does
# for games with large data; the game depends on the data of exactly its own version.

set(CPACK_PACKAGE_NAME bramblefold)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${BRAMBLEFOLD_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${BRAMBLEFOLD_HOMEPAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX ${BF_DEBIAN_PREFIX})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ONE_PER_GROUP)
set(CPACK_COMPONENTS_ALL runtime debian_game assets debian_data)
set(CPACK_COMPONENT_RUNTIME_GROUP game)
set(CPACK_COMPONENT_DEBIAN_GAME_GROUP game)
set(CPACK_COMPONENT_ASSETS_GROUP data)
set(CPACK_COMPONENT_DEBIAN_DATA_GROUP data)

# The game: dependencies from the shared libraries the game and the module link (dpkg-shlibdeps),
# and its data.
set(CPACK_DEBIAN_GAME_PACKAGE_NAME bramblefold)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "bramblefold-data (= ${CPACK_PACKAGE_VERSION})")
set(CPACK_DEBIAN_GAME_PACKAGE_SHLIBDEPS ON)
# The chooser module sits in a private folder; dpkg-shlibdeps is told where to find it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${BF_RUNTIME_DIR}/modules)
set(CPACK_DEBIAN_GAME_DESCRIPTION "arcade game: split the field and reveal the picture
Balls bounce in a walled field. Split it with growing lines; every part
that holds fewer than two balls is cut off and the round's picture shows
through. Three difficulties, each with its own top-ten table.")

set(CPACK_DEBIAN_DATA_PACKAGE_NAME bramblefold-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DATA_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_DATA_DESCRIPTION "data for the arcade game Bramblefold
The textures, round pictures, fonts, sounds and music of Bramblefold,
an arcade game in which growing lines split a field of bouncing balls
to reveal a picture. They were drawn and composed by the game's own
generator when it was built.")

include(CPack)
