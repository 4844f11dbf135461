// The fake library's call log and scripts, and the control functions that
// tests call to read and steer them.
#include "recorder.h"

#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <utility>

namespace fake {

// length counts the scripted bytes without the terminating zero.
struct ScriptedOutput {
    const char* text;  // scripted bytes with a terminating zero; null = null pointer
    size_t length;
};

namespace {

// One log and one set of scripts per loaded copy of the fake, shared by every driver function and
// control function.
struct State {
    std::deque<CallRecord> calls;
    std::map<std::string, long long> results;
    std::map<std::pair<std::string, int>, ScriptedOutput> outputs;
    // Every scripted text since the last reset; deque elements never move,
    // so pointers handed to the code under test stay valid until reset.
    std::deque<std::string> texts;
};

// Created on first use, so the driver functions and control functions see the same object.
State& state() {
    static State s;
    return s;
}

const char kNullArgument[] = "NULL";

}  // namespace

// record_ points into a deque; appending more calls does not move existing records. A null name is
// stored as an empty name.
Call::Call(const char* function) {
    State& s = state();
    s.calls.emplace_back();
    record_ = &s.calls.back();
    record_->name = function ? function : "";
}

// The argument's bytes are copied up to the first zero.
void Call::text(const char* value) {
    record_->args.emplace_back(value ? value : kNullArgument);
}

void Call::number(long long value) {
    record_->args.push_back(std::to_string(value));
}

void Call::bytes(const void* address, size_t size) {
    if (!address) {
        record_->args.emplace_back(kNullArgument);
        return;
    }
    record_->args.emplace_back(static_cast<const char*>(address), size);
}

// Each out handler calls this exactly once, even for a null target, so output numbers stay aligned
// with the function's out arguments.
const ScriptedOutput* Call::nextOutput() {
    const State& s = state();
    auto it = s.outputs.find({record_->name, nextOut_++});
    return it == s.outputs.end() ? nullptr : &it->second;
}

void Call::outText(const char** target) {
    const ScriptedOutput* script = nextOutput();
    if (!target) {
        record_->args.emplace_back(kNullArgument);
        return;
    }
    // The pointee is recorded before any scripted text is written through the pointer.
    record_->args.emplace_back(*target ? "set" : "null");
    if (script)
        *target = script->text;
}

template <class Number>
void Call::outNumber(Number* target) {
    const ScriptedOutput* script = nextOutput();
    if (!target) {
        record_->args.emplace_back(kNullArgument);
        return;
    }
    record_->args.push_back(std::to_string(*target));
    // A script with a null text leaves the number unchanged. Otherwise the text is read as decimal
    // and cast to the target type; text that is not a number gives 0.
    if (script && script->text)
        *target = static_cast<Number>(std::strtoll(script->text, nullptr, 10));
}

void Call::outInt32(int32_t* target) { outNumber(target); }
void Call::outUInt32(uint32_t* target) { outNumber(target); }

void Call::outRecord(void* target, size_t size) {
    const ScriptedOutput* script = nextOutput();
    bytes(target, size);
    if (target && script && script->text)
        std::memcpy(target, script->text, script->length < size ? script->length : size);
}

// Scripts are looked up by the name given to the Call, and a missing script gives the fallback.
long long Call::result(long long fallback) const {
    const State& s = state();
    auto it = s.results.find(record_->name);
    return it == s.results.end() ? fallback : it->second;
}

}  // namespace fake

using fake::state;

FAKE_EXPORT void fake_reset(void) {
    fake::State& s = state();
    s.calls.clear();
    s.results.clear();
    s.outputs.clear();
    // Clearing texts makes every scripted text pointer handed out earlier invalid.
    s.texts.clear();
}

FAKE_EXPORT int fake_call_count(void) {
    return static_cast<int>(state().calls.size());
}

static const fake::CallRecord* callAt(int call) {
    const fake::State& s = state();
    // Negative and too-large indices both give null.
    if (call < 0 || static_cast<size_t>(call) >= s.calls.size())
        return nullptr;
    return &s.calls[static_cast<size_t>(call)];
}

FAKE_EXPORT const char* fake_call_name(int call) {
    const fake::CallRecord* record = callAt(call);
    return record ? record->name.c_str() : nullptr;
}

FAKE_EXPORT int fake_arg_count(int call) {
    const fake::CallRecord* record = callAt(call);
    return record ? static_cast<int>(record->args.size()) : -1;
}

FAKE_EXPORT const char* fake_arg(int call, int arg, int* length) {
    const fake::CallRecord* record = callAt(call);
    // An out-of-range call or argument gives null, and *length is -1 when length is given.
    if (!record || arg < 0 || static_cast<size_t>(arg) >= record->args.size()) {
        if (length)
            *length = -1;
        return nullptr;
    }
    const std::string& bytes = record->args[static_cast<size_t>(arg)];
    if (length)
        *length = static_cast<int>(bytes.size());
    // The bytes may contain zeros, so the length is the real size.
    return bytes.c_str();
}

FAKE_EXPORT void fake_script_result(const char* function, long long value) {
    if (function)
        state().results[function] = value;
}

FAKE_EXPORT void fake_script_out(const char* function, int out, const char* bytes, int length) {
    if (!function || out < 0)
        return;
    fake::State& s = state();
    fake::ScriptedOutput output{nullptr, 0};
    if (length >= 0) {
        // Exactly `length` bytes are kept, zeros included; a null `bytes` stores an empty text.
        // Older texts stay in the deque, so earlier pointers remain valid.
        s.texts.emplace_back(bytes ? bytes : "", bytes ? static_cast<size_t>(length) : 0);
        output.text = s.texts.back().c_str();
        output.length = s.texts.back().size();
    }
    // Replaces any earlier script for the same function and output number.
    s.outputs[{function, out}] = output;
}
