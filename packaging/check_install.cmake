# Test: a plain, stripped `cmake --install` keeps the game in bin/ with a desktop entry that runs
# it from PATH, installs none of the packages' own files (games/, the data package's doc folder),
# and strips the game and the module of their .comment sections like the packages.
#   cmake -DBUILD_DIR=<build> -DOUT_DIR=<scratch> -DREADELF=<readelf> -P check_install.cmake
file(REMOVE_RECURSE ${OUT_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${OUT_DIR}
  ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr/local --strip
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install --strip failed:\n${output}")
endif()
set(prefix ${OUT_DIR}/usr/local)
file(GLOB_RECURSE module ${prefix}/*/crmodule.so)
foreach(path ${prefix}/bin/bramblefold ${module} ${prefix}/share/bramblefold/data/texs.cfg
    ${prefix}/share/doc/bramblefold/copyright)
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "the install lacks ${path}")
  endif()
endforeach()
foreach(path ${prefix}/games ${prefix}/share/doc/bramblefold-data)
  if(EXISTS ${path})
    message(FATAL_ERROR "a plain install holds the packages' ${path}")
  endif()
endforeach()
file(STRINGS ${prefix}/share/applications/org.bramblefold.Bramblefold.desktop exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=bramblefold")
  message(FATAL_ERROR "the installed desktop entry has ${exec}, not Exec=bramblefold")
endif()
foreach(binary ${prefix}/bin/bramblefold ${module})
  execute_process(COMMAND ${READELF} -S ${binary} OUTPUT_VARIABLE sections)
  if(sections MATCHES "\\.comment|\\.debug_info")
    message(FATAL_ERROR "${binary} is not stripped:\n${sections}")
  endif()
endforeach()
file(REMOVE_RECURSE ${OUT_DIR})
