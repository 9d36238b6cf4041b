# Test: `cpack -G DEB` made the two packages a Debian games packager would: bramblefold (the game
# in /usr/games, its module, desktop files, manual; dependencies from its shared libraries and on
# the data of its own version) and bramblefold-data (Architecture: all, everything under
# /usr/share). Each has its copyright and changelog; no player's file is in either.
#   cmake -DDEB_DIR=<folder with the .debs> -DVERSION=<version> -P check_deb.cmake
file(GLOB debs ${DEB_DIR}/*.deb)
set(game_deb "")
set(data_deb "")
foreach(deb IN LISTS debs)
  get_filename_component(name ${deb} NAME)
  if(name MATCHES "^bramblefold_${VERSION}_[a-z0-9]+\\.deb$" AND NOT name MATCHES "_all\\.deb$")
    set(game_deb ${deb})
  elseif(name STREQUAL "bramblefold-data_${VERSION}_all.deb")
    set(data_deb ${deb})
  else()
    message(FATAL_ERROR "an unexpected package: ${name}")
  endif()
endforeach()
if(NOT game_deb OR NOT data_deb)
  message(FATAL_ERROR "expected bramblefold_${VERSION}_<arch>.deb and bramblefold-data_${VERSION}_all.deb in ${DEB_DIR}, found: ${debs}")
endif()

function(read_deb deb info_var files_var)
  execute_process(COMMAND dpkg-deb -I ${deb} OUTPUT_VARIABLE info RESULT_VARIABLE r1)
  execute_process(COMMAND dpkg-deb -c ${deb} OUTPUT_VARIABLE files RESULT_VARIABLE r2)
  if(NOT r1 EQUAL 0 OR NOT r2 EQUAL 0)
    message(FATAL_ERROR "dpkg-deb cannot read ${deb}")
  endif()
  set(${info_var} "${info}" PARENT_SCOPE)
  set(${files_var} "${files}" PARENT_SCOPE)
endfunction()

function(expect_paths deb files)
  foreach(path IN LISTS ARGN)
    string(FIND "${files}" "${path}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${deb} lacks ${path}:\n${files}")
    endif()
  endforeach()
endfunction()

# Both packages come from the source package bramblefold; its changelog starts with their version.
function(expect_changelog deb package)
  execute_process(COMMAND dpkg-deb --fsys-tarfile ${deb}
    COMMAND tar -xOf - ./usr/share/doc/${package}/changelog.gz
    COMMAND gzip -dc
    OUTPUT_VARIABLE changelog)
  if(NOT changelog MATCHES "^bramblefold \\(${VERSION}\\) ")
    message(FATAL_ERROR "${deb}: the changelog does not start with version ${VERSION}:\n${changelog}")
  endif()
endfunction()

read_deb(${game_deb} game_info game_files)
read_deb(${data_deb} data_info data_files)

foreach(dep "bramblefold-data \\(= ${VERSION}\\)" libsdl2-2.0-0 libsdl2-mixer-2.0-0 libjpeg62-turbo libpng16-16 libc6)
  if(NOT game_info MATCHES "\n Depends:[^\n]*${dep}")
    message(FATAL_ERROR "bramblefold does not depend on ${dep}:\n${game_info}")
  endif()
endforeach()
if(game_info MATCHES "\n Architecture: all\n" OR NOT game_info MATCHES "\n Section: games\n")
  message(FATAL_ERROR "bramblefold is not an architecture-dependent package in section games:\n${game_info}")
endif()
if(NOT data_info MATCHES "\n Architecture: all\n" OR NOT data_info MATCHES "\n Section: games\n"
    OR data_info MATCHES "\n (Pre-)?Depends:")
  message(FATAL_ERROR "bramblefold-data is not an Architecture: all package in section games without dependencies:\n${data_info}")
endif()

expect_paths(${game_deb} "${game_files}"
  ./usr/games/bramblefold
  /bramblefold/modules/crmodule.so
  ./usr/share/applications/org.bramblefold.Bramblefold.desktop
  ./usr/share/metainfo/org.bramblefold.Bramblefold.metainfo.xml
  ./usr/share/man/man6/bramblefold.6.gz
  ./usr/share/icons/hicolor/16x16/apps/org.bramblefold.Bramblefold.png
  ./usr/share/icons/hicolor/256x256/apps/org.bramblefold.Bramblefold.png
  ./usr/share/doc/bramblefold/copyright
  ./usr/share/doc/bramblefold/changelog.gz)
expect_paths(${data_deb} "${data_files}"
  ./usr/share/bramblefold/data/default.cfg
  ./usr/share/bramblefold/data/texs.cfg
  ./usr/share/bramblefold/data/texs/icon.bmp
  ./usr/share/doc/bramblefold-data/copyright
  ./usr/share/doc/bramblefold-data/changelog.gz)
expect_changelog(${game_deb} bramblefold)
expect_changelog(${data_deb} bramblefold-data)

# Each thing in one place: no game in /usr/bin, no data in the game's package, nothing but
# /usr/share in the data's.
if(game_files MATCHES "\\./usr/bin/|\\./usr/share/bramblefold/")
  message(FATAL_ERROR "bramblefold holds /usr/bin or the data:\n${game_files}")
endif()
string(REGEX MATCHALL "\\./[^\n]*" data_paths "${data_files}")
foreach(path IN LISTS data_paths)
  if(NOT path MATCHES "^\\./(usr/(share/[^\n]*)?)?$")
    message(FATAL_ERROR "bramblefold-data holds ${path} outside /usr/share")
  endif()
endforeach()
# The player's files are never packaged.
if("${game_files}${data_files}" MATCHES "data/user|top10.dat|log.txt")
  message(FATAL_ERROR "a package holds a player's file:\n${game_files}${data_files}")
endif()
message(STATUS "${game_deb}:\n${game_info}\n${data_deb}:\n${data_info}")
