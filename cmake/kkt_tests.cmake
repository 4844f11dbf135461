# kkt_add_test(NAME TARGET [ARGS...]): registers a test executable with ctest,
# run the way this build's binaries run on this machine: natively (lin64),
# under qemu-i386 (lin32) or wine64 (win64). win32 binaries cannot run here,
# so their tests are only built.
function(kkt_add_test name target)
  if(KKT_TARGET STREQUAL "win32")
    return()
  endif()
  set(runner "")
  if(KKT_TARGET STREQUAL "win64")
    set(runner ${PROJECT_SOURCE_DIR}/tests/run/wine.sh)
  elseif(KKT_TARGET STREQUAL "lin32")
    set(runner ${PROJECT_SOURCE_DIR}/tests/run/qemu.sh)
  endif()
  add_test(NAME ${name} COMMAND ${runner} $<TARGET_FILE:${target}> ${ARGN})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix;WINEDEBUG=-all;KKT_BUILD_DIR=${CMAKE_BINARY_DIR}")
endfunction()
