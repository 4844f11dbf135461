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

# kkt_add_library_test(NAME TARGET [ARGS...]): registers a test executable of
# the add-in's library binding. The test arranges "library present, absent or
# missing a name" where the shipped add-in looks for it, with the helper of
# tests/addin/fake_library.h, in a folder of its own:
#   Linux (both): the test runs in a private mount namespace in which
#     /opt/qm/talvimar is that folder (tests/run/private_opt.sh); nothing is
#     written to the machine's /opt. lin32 runs qemu-i386 inside it: its -L
#     root would not do, since qemu remembers whether a path existed the first
#     time it looked (a library placed later stays unseen) and does not
#     redirect chdir.
#   win64: the folder serves as install folder, named in the wine prefix's
#     registry; the tests that do so never run at the same time.
# Environment of the test: KKT_LIBRARY_DIR (that folder), KKT_FAKE_COMPLETE
# and KKT_FAKE_INCOMPLETE (the two variants of the fake library).
function(kkt_add_library_test name target)
  add_dependencies(${target} addin fake_talvimar fake_talvimar_incomplete)
  if(KKT_TARGET STREQUAL "win32")
    return()
  endif()
  set(folder ${CMAKE_BINARY_DIR}/library_tests/${name})
  set(runner ${PROJECT_SOURCE_DIR}/tests/run/private_opt.sh ${folder})
  if(KKT_TARGET STREQUAL "win64")
    set(runner ${PROJECT_SOURCE_DIR}/tests/run/wine.sh)
  elseif(KKT_TARGET STREQUAL "lin32")
    list(APPEND runner ${PROJECT_SOURCE_DIR}/tests/run/qemu.sh)
  endif()
  file(MAKE_DIRECTORY ${folder})
  add_test(NAME ${name} COMMAND ${runner} $<TARGET_FILE:${target}> ${ARGN})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
    "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix;WINEDEBUG=-all;KKT_BUILD_DIR=${CMAKE_BINARY_DIR};KKT_LIBRARY_DIR=${folder};KKT_FAKE_COMPLETE=$<TARGET_FILE:fake_talvimar>;KKT_FAKE_INCOMPLETE=$<TARGET_FILE:fake_talvimar_incomplete>")
  if(KKT_TARGET STREQUAL "win64")
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK kkt_talvimar_registry)
  endif()
endfunction()
