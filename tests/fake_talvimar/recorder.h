// Recording and scripting core of the fake library, shared by every family
// of fake library functions in this folder.
//
// A fake function builds one Call at its start and describes its arguments
// in order; out arguments take the scripted output at once:
//
//   FAKE_EXPORT uint32_t native2_Open(const char** uuid) {
//       fake::Call call(__func__);
//       call.outText(uuid);
//       return static_cast<uint32_t>(call.result(1));
//   }
//
// The recorded forms are those described in fake_control.h.
#pragma once

#include "fake_control.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fake {

// One scripted output: see recorder.cpp.
struct ScriptedOutput;

struct CallRecord {
    std::string name;
    std::vector<std::string> args;
};

class Call {
public:
    // Appends a new call record named `function`.
    explicit Call(const char* function);
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    // Input arguments.
    void text(const char* value);
    void number(long long value);
    // `size` bytes at `address` (a record or the head of a buffer).
    void bytes(const void* address, size_t size);

    // Out arguments: the preset is recorded, then the scripted output, if
    // any, is written. Outputs are numbered in the order of these calls.
    void outText(const char** target);
    void outInt32(int32_t* target);
    void outUInt32(uint32_t* target);
    // A record that the function fills: its bytes are recorded, then the
    // scripted bytes (at most `size`) are copied in.
    void outRecord(void* target, size_t size);

    // The scripted result of this function, or `fallback` without a script.
    long long result(long long fallback) const;

private:
    // The script of the next output of this function, null without one.
    const ScriptedOutput* nextOutput();
    template <class Number>
    void outNumber(Number* target);

    CallRecord* record_;  // stays put: records live in a deque
    int nextOut_ = 0;
};

}  // namespace fake
