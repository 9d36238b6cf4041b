# The packaging tests, from the top-level CMakeLists.txt when BRAMBLEFOLD_TESTS is on:
#   build_is_hardened               hardening-check on the build's own game and module
#   plain_install_keeps_bin         cmake --install --strip: bin/, no package-only files, stripped
#   debian_packages_build           cpack -G DEB (the fixture of the three below)
#   debian_package_holds_the_game   both packages, their control fields and files
#   debian_packages_pass_lintian    lintian -I --pedantic: no tag at all
#   debian_package_runs_installed   the desktop entry's Exec as an unprivileged user writes
#                                   only into the XDG folders; the packaged binaries are hardened
# A sanitizer or fuzzing build is never packaged nor hardened the Debian way: it goes without.
if("${CMAKE_C_FLAGS} ${CMAKE_CXX_FLAGS}" MATCHES "-fsanitize")
  return()
endif()

find_program(BF_HARDENING_CHECK hardening-check)
find_program(BF_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(BF_LINTIAN lintian)
find_program(BF_STRACE strace)

# Every build carries the flags, not only the package: play.sh's build/ is configured the same way.
# Two of hardening-check's findings are left out, here and for the packaged files:
# - control flow integrity: the code is built with -fcf-protection, but the linker marks a binary
#   only when every object in it is marked, and Debian 12's C start files (crt1.o, crti.o) are
#   not: no binary on Debian 12 passes (try /usr/bin/ls). Forcing the mark (-z ibt) would claim
#   IBT for _init, which has no endbr64.
# - fortified functions, for the module only: it is built with _FORTIFY_SOURCE like the rest, but
#   its only candidates (memcpy and memmove inside std::string and std::vector) copy into heap
#   buffers of a size no compiler knows, so none can be fortified, and hardening-check counts
#   "none fortified" as a failure (its manual calls this a false alarm).
# A Debug build is not fortified (glibc fortifies optimised code only) and goes without.
set(BF_HARDENING_CHECK_GAME "--nocfprotection")
set(BF_HARDENING_CHECK_MODULE "--nocfprotection --nofortify")
if(BF_HARDENING_CHECK AND BRAMBLEFOLD_HARDENING AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  add_test(NAME build_is_hardened
    COMMAND sh -c "\"$0\" ${BF_HARDENING_CHECK_GAME} \"$1\" && \"$0\" ${BF_HARDENING_CHECK_MODULE} \"$2\""
      ${BF_HARDENING_CHECK} $<TARGET_FILE:bramblefold> $<TARGET_FILE:crmodule>)
elseif(NOT BF_HARDENING_CHECK)
  message(WARNING "hardening-check not found (package devscripts): its tests are left out")
endif()

find_program(BF_READELF readelf)
if(BF_READELF)
  add_test(NAME plain_install_keeps_bin
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DOUT_DIR=${CMAKE_BINARY_DIR}/install-check
      -DREADELF=${BF_READELF} -P ${CMAKE_SOURCE_DIR}/packaging/check_install.cmake)
  set_tests_properties(plain_install_keeps_bin PROPERTIES TIMEOUT 120)
endif()

if(NOT BF_DPKG_SHLIBDEPS)
  message(WARNING "dpkg-shlibdeps not found (package dpkg-dev): the Debian package tests are left out")
  return()
endif()
set(BF_DEB_DIR ${CMAKE_BINARY_DIR}/debian-packages)
add_test(NAME debian_packages_build
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DOUT_DIR=${BF_DEB_DIR}
    -P ${CMAKE_SOURCE_DIR}/packaging/make_debs.cmake)
set_tests_properties(debian_packages_build PROPERTIES FIXTURES_SETUP bf_debs TIMEOUT 300)

add_test(NAME debian_package_holds_the_game
  COMMAND ${CMAKE_COMMAND} -DDEB_DIR=${BF_DEB_DIR} -DVERSION=${PROJECT_VERSION}
    -P ${CMAKE_SOURCE_DIR}/packaging/check_deb.cmake)
set_tests_properties(debian_package_holds_the_game PROPERTIES FIXTURES_REQUIRED bf_debs TIMEOUT 60)

if(BF_LINTIAN)
  add_test(NAME debian_packages_pass_lintian
    COMMAND ${CMAKE_COMMAND} -DLINTIAN=${BF_LINTIAN} -DDEB_DIR=${BF_DEB_DIR}
      -P ${CMAKE_SOURCE_DIR}/packaging/check_lintian.cmake)
  set_tests_properties(debian_packages_pass_lintian PROPERTIES FIXTURES_REQUIRED bf_debs TIMEOUT 600)
else()
  message(WARNING "lintian not found (package lintian): its test is left out")
endif()

if(BF_HARDENING_CHECK AND BF_STRACE)
  add_test(NAME debian_package_runs_installed
    COMMAND ${CMAKE_SOURCE_DIR}/packaging/check_deb_run.sh ${BF_DEB_DIR})
  set_tests_properties(debian_package_runs_installed PROPERTIES FIXTURES_REQUIRED bf_debs TIMEOUT 300
    SKIP_RETURN_CODE 77)
else()
  message(WARNING "hardening-check or strace not found (packages devscripts, strace): the installed run is left out")
endif()
