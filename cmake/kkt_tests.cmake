# How this build's test programs run on this machine: natively (lin64), under
# qemu-i386 (lin32), wine64 (win64), or wine in the emulated x86-64 guest
# (win32). The win32 tests carry the label "guest": they run only inside the
# guest, all in one boot (`tools/guest.sh ctest --test-dir BUILD -L guest`, as
# tools/test.sh does); the build's other tests (inspections with the cross
# binutils) run here.
if(KKT_TARGET STREQUAL "win64")
  set(KKT_RUNNER ${PROJECT_SOURCE_DIR}/tests/run/wine.sh)
elseif(KKT_TARGET STREQUAL "win32")
  set(KKT_RUNNER ${PROJECT_SOURCE_DIR}/tests/run/guest_wine.sh)
elseif(KKT_TARGET STREQUAL "lin32")
  set(KKT_RUNNER ${PROJECT_SOURCE_DIR}/tests/run/qemu.sh)
else()
  set(KKT_RUNNER "")
endif()

# kkt_register(NAME RUNNER TARGET [ARGS...]): adds the test with the given
# runner, its environment (the wine prefix of the build and KKT_BUILD_DIR) and
# the guest label where the build's programs run in the guest.
function(kkt_register name runner target)
  add_test(NAME ${name} COMMAND ${runner} $<TARGET_FILE:${target}> ${ARGN})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix;WINEDEBUG=-all;KKT_BUILD_DIR=${CMAKE_BINARY_DIR}")
  if(KKT_TARGET STREQUAL "win32")
    set_tests_properties(${name} PROPERTIES LABELS guest)
  endif()
endfunction()

# kkt_add_test(NAME TARGET [ARGS...]): registers a test executable with ctest,
# run the way this build's programs run (see above).
function(kkt_add_test name target)
  kkt_register(${name} "${KKT_RUNNER}" ${target} ${ARGN})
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
#   Windows (both): the folder serves as install folder, named in the
#     registry of the wine prefix (the guest's one for win32, where the
#     32-bit view is the only one); the tests that do so never run at the
#     same time.
# Environment of the test: KKT_LIBRARY_DIR (that folder), KKT_FAKE_COMPLETE
# and KKT_FAKE_INCOMPLETE (the two variants of the fake library).
function(kkt_add_library_test name target)
  add_dependencies(${target} addin fake_talvimar fake_talvimar_incomplete)
  set(folder ${CMAKE_BINARY_DIR}/library_tests/${name})
  if(WIN32)
    set(runner ${KKT_RUNNER})
  else()
    set(runner ${PROJECT_SOURCE_DIR}/tests/run/private_opt.sh ${folder} ${KKT_RUNNER})
  endif()
  file(MAKE_DIRECTORY ${folder})
  kkt_register(${name} "${runner}" ${target} ${ARGN})
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
    "KKT_LIBRARY_DIR=${folder}" "KKT_FAKE_COMPLETE=$<TARGET_FILE:fake_talvimar>"
    "KKT_FAKE_INCOMPLETE=$<TARGET_FILE:fake_talvimar_incomplete>")
  if(WIN32)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK kkt_talvimar_registry)
  endif()
endfunction()
