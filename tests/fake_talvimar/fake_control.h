// Control interface of the fake register-manager library used by the tests.
//
// The fake exports, besides the library's own functions, these C functions.
// A test finds them in the loaded fake (dlsym / GetProcAddress on the module
// that the code under test loaded) and uses them to script results and to
// read back every call with its arguments. Only C types cross the module
// boundary, since each module has its own C++ runtime.
//
// Recording: every library function called appends one call record holding
// the function's name and one byte string per argument, in argument order:
//   - a text argument: its bytes up to (not including) the terminating zero,
//     or the 4 bytes "NULL" when the pointer is null;
//   - a number argument (integer, boolean byte, 64-bit amount): its value in
//     decimal, e.g. "-50000", "1";
//   - an out pointer: what it pointed to at the time of the call: for an out
//     number its value in decimal, for an out text "null" or "set";
//   - a record address: the record's bytes at the time of the call (length as
//     the function defines it), or "NULL" for a null address.
// Scripting: per function name, a result and the outputs. Scripts stay in
// force for every later call of that function until fake_reset().
#pragma once

#if defined(_WIN32)
#define FAKE_EXPORT extern "C" __declspec(dllexport)
#else
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// Clears the recorded calls and all scripts.
typedef void (*fake_reset_t)(void);
// Number of calls recorded since the last reset.
typedef int (*fake_call_count_t)(void);
// Name of call i (0-based), e.g. "native2_ProcessCheck"; null if out of range.
typedef const char* (*fake_call_name_t)(int call);
// Number of arguments recorded for call i; -1 if out of range.
typedef int (*fake_arg_count_t)(int call);
// Bytes of argument k of call i; *length receives their count. Null if absent.
typedef const char* (*fake_arg_t)(int call, int arg, int* length);
// The value the function returns from now on (default 1 for the boolean
// functions of the driver family, 0 for the others). The full 32-bit word is
// returned, so 0x100 tests a result whose low byte is zero.
typedef void (*fake_script_result_t)(const char* function, long long value);
// Output number `out` (0-based, counting only the function's out arguments in
// order) for the following calls: for an out text the bytes to point at (kept
// by the fake; length -1 = point at null, i.e. leave it null); for an out
// number the value as decimal text; for an out record the bytes to copy in.
// Without a script an output is left untouched.
typedef void (*fake_script_out_t)(const char* function, int out, const char* bytes, int length);
// Working directory at the time the fake library was loaded (Linux), or the
// module's own path (Windows).
typedef const char* (*fake_load_info_t)(void);
