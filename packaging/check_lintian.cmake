# Test: Debian's own checker accepts both packages. Every tag lintian can show (error, warning,
# info, pedantic) fails the test. The packages need no override today; one that is ever needed
# ships in /usr/share/lintian/overrides/<package> with a comment saying why (docs/packaging.md).
#   cmake -DLINTIAN=<lintian> -DDEB_DIR=<folder with the .debs> -P check_lintian.cmake
file(GLOB debs ${DEB_DIR}/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 2)
  message(FATAL_ERROR "expected the two packages in ${DEB_DIR}, found: ${debs}")
endif()
execute_process(COMMAND ${LINTIAN} -I --pedantic --fail-on error,warning,info,pedantic ${debs}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR output MATCHES "(^|\n)[EWIPX]: ")
  message(FATAL_ERROR "lintian (exit status ${result}):\n${output}${errors}")
endif()
message(STATUS "lintian -I --pedantic: no tags\n${output}")
