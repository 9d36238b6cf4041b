# Test: `cpack -G DEB` makes a package whose dependencies come from the shared libraries and
# which holds the game, its data, the chooser module and the desktop files.
#   cmake -DBUILD_DIR=<build> -DOUT_DIR=<scratch> -P check_deb.cmake
file(REMOVE_RECURSE ${OUT_DIR})
file(MAKE_DIRECTORY ${OUT_DIR})
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} -G DEB -B ${OUT_DIR} WORKING_DIRECTORY ${BUILD_DIR}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${output}")
endif()
file(GLOB debs ${OUT_DIR}/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one .deb in ${OUT_DIR}, found: ${debs}")
endif()
execute_process(COMMAND dpkg-deb -I ${debs} OUTPUT_VARIABLE info RESULT_VARIABLE r1)
execute_process(COMMAND dpkg-deb -c ${debs} OUTPUT_VARIABLE files RESULT_VARIABLE r2)
if(NOT r1 EQUAL 0 OR NOT r2 EQUAL 0)
  message(FATAL_ERROR "dpkg-deb cannot read ${debs}")
endif()
foreach(dep libsdl2-2.0-0 libsdl2-mixer-2.0-0 libjpeg62-turbo libpng16-16 libc6)
  if(NOT info MATCHES "Depends:[^\n]*${dep}")
    message(FATAL_ERROR "the package does not depend on ${dep}:\n${info}")
  endif()
endforeach()
foreach(path
    ./usr/bin/bramblefold
    /bramblefold/modules/crmodule.so
    ./usr/share/bramblefold/data/default.cfg
    ./usr/share/bramblefold/data/texs.cfg
    ./usr/share/bramblefold/data/texs/icon.bmp
    ./usr/share/applications/org.bramblefold.Bramblefold.desktop
    ./usr/share/metainfo/org.bramblefold.Bramblefold.metainfo.xml
    ./usr/share/man/man6/bramblefold.6.gz
    ./usr/share/icons/hicolor/16x16/apps/org.bramblefold.Bramblefold.png
    ./usr/share/icons/hicolor/256x256/apps/org.bramblefold.Bramblefold.png)
  string(FIND "${files}" "${path}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package lacks ${path}:\n${files}")
  endif()
endforeach()
# The player's files are never packaged.
if(files MATCHES "data/user|top10.dat|log.txt")
  message(FATAL_ERROR "the package holds a player's file:\n${files}")
endif()
message(STATUS "${debs}:\n${info}")
file(REMOVE_RECURSE ${OUT_DIR})
