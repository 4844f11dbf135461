// Control interface of the fake register-manager library used by the tests.
//
// The fake exports, besides the library's own functions, the C functions
// below (names as in the typedefs without "_t", e.g. fake_reset). A test finds
// them in the loaded fake (dlsym / GetProcAddress on the module that the code
// under test loaded) and uses them to script results and to read back every
// call with its arguments. Only C types cross the module boundary, since each
// module has its own C++ runtime.
//
// Recording: every library function called appends one call record holding
// the function's name and one byte string per argument, in argument order:
//   - a text argument: its bytes up to (not including) the terminating zero,
//     or the 4 bytes "NULL" when the pointer is null;
//   - a number argument (integer, boolean byte, 64-bit amount): its value in
//     decimal, e.g. "-50000", "1"; a boolean byte is recorded as the byte's
//     value (0 to 255), not folded to 0/1;
//   - an out pointer: what it pointed to at the time of the call: for an out
//     number its value in decimal, for an out text "null" or "set"; "NULL"
//     when the out pointer itself is null (nothing is then written through it);
//   - a record address: the record's bytes at the time of the call (length as
//     the function defines it), or "NULL" for a null address.
// Scripting: per function name, a result and the outputs. Scripts stay in
// force for every later call of that function until fake_reset().
//
// Lifetime: every pointer that these functions return (names, argument bytes,
// load information) and every text that a scripted out text points at stays
// valid until the next fake_reset() or until the fake is unloaded, whichever
// comes first. Re-scripting an output does not invalidate texts handed out
// before.
//
// Load accounting: each time the fake is mapped into a process (not each
// dlopen / LoadLibrary of an already loaded copy) it increments the process
// environment variable KKT_FAKE_TALVIMAR_LOADS (decimal; absent = 0). The
// environment outlives the fake's own memory, so a test can read the count
// while the fake is not loaded (getenv on Linux, GetEnvironmentVariableA on
// Windows) or through fake_load_count() while it is.
#pragma once

#if defined(_WIN32)
#define FAKE_EXPORT extern "C" __declspec(dllexport)
#else
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// Name of the environment variable that counts the fake's loads.
#define FAKE_LOADS_VARIABLE "KKT_FAKE_TALVIMAR_LOADS"

// Clears the recorded calls and all scripts.
typedef void (*fake_reset_t)(void);
// Number of calls recorded since the last reset.
typedef int (*fake_call_count_t)(void);
// Name of call i (0-based), e.g. "native2_ProcessCheck"; null if out of range.
typedef const char* (*fake_call_name_t)(int call);
// Number of arguments recorded for call i; -1 if out of range.
typedef int (*fake_arg_count_t)(int call);
// Bytes of argument k of call i; *length (when not null) receives their
// count. Null, with *length = -1, if absent.
typedef const char* (*fake_arg_t)(int call, int arg, int* length);
// The value the function returns from now on (default 1 for the boolean
// functions of the driver family, 0 for the others). The full 32-bit word is
// returned, so 0x100 tests a result whose low byte is zero.
typedef void (*fake_script_result_t)(const char* function, long long value);
// Output number `out` (0-based, counting only the function's out arguments in
// order) for the following calls: for an out text the bytes to point at (kept
// by the fake, given a terminating zero; length -1 = set the pointer to null);
// for an out number the value as decimal text; for an out record the bytes to
// copy in (at most the record's length). Without a script an output is left
// untouched.
typedef void (*fake_script_out_t)(const char* function, int out, const char* bytes, int length);
// Working directory at the time the fake library was loaded (Linux), or the
// module's own path (Windows). Empty if it could not be determined.
typedef const char* (*fake_load_info_t)(void);
// Number of times the fake has been loaded into this process, this load
// included (see Load accounting).
typedef int (*fake_load_count_t)(void);
