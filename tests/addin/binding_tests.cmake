# The library binding's tests, the helper that places the fake library for
# every add-in test (fake_library: link it and register the test with
# kkt_add_library_test), and the inspection of the built Windows DLL.
add_library(fake_library STATIC
  ${CMAKE_CURRENT_LIST_DIR}/fake_library.cpp
  ${CMAKE_CURRENT_LIST_DIR}/import_hook.cpp)
target_include_directories(fake_library PUBLIC
  ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR}/tests/fake_talvimar)
target_link_libraries(fake_library PUBLIC platform_model gtest ${CMAKE_DL_LIBS})

add_executable(test_binding ${CMAKE_CURRENT_LIST_DIR}/test_binding.cpp)
target_link_libraries(test_binding PRIVATE fake_library gtest_main)
if(WIN32)
  target_link_options(test_binding PRIVATE -static)
endif()
kkt_add_library_test(binding test_binding)

# The built Windows DLL is also checked with the cross binutils: exports and
# imported DLLs, and in the 32-bit one that the operations remove their own
# arguments. This check runs on this machine, not in the guest.
if(WIN32)
  string(REGEX REPLACE "objdump$" "" kkt_tool_prefix "${CMAKE_OBJDUMP}")
  add_test(NAME addin_dll_inspection
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/inspect_dll.sh ${kkt_tool_prefix} $<TARGET_FILE:addin>)
endif()
