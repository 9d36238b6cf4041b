# Test fixture: `cpack -G DEB` in the build folder, as a packager runs it; the two packages land
# in OUT_DIR for the checks that follow.
#   cmake -DBUILD_DIR=<build> -DOUT_DIR=<folder> -P make_debs.cmake
file(REMOVE_RECURSE ${OUT_DIR})
file(MAKE_DIRECTORY ${OUT_DIR})
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} -G DEB -B ${OUT_DIR} WORKING_DIRECTORY ${BUILD_DIR}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${output}")
endif()
# What cpack staged is not needed once the packages are made.
file(REMOVE_RECURSE ${OUT_DIR}/_CPack_Packages)
file(GLOB debs ${OUT_DIR}/*.deb)
message(STATUS "made: ${debs}")
