// The pattern that every driver operation follows: check the call against the
// method's row, convert the text inputs to UTF-8, test that the library is
// loaded, make the one library call, and hand its results to the platform
// (the outputs only when the library answered true).
#pragma once

#include "component_base.h"
#include "platform_values.h"

#include <cstdint>
#include <string>
#include <vector>

namespace driver {

// The most inputs that any method tests.
constexpr int kMaxInputs = 3;

// An input parameter that must carry one type code: its position from 0.
// A type code of VTYPE_EMPTY marks an unused place in a row.
struct Input {
    int index;
    TYPEVAR type;
};

// One method's row: its index in the method table, which gives the parameter
// count, and the inputs whose type codes are tested. The texts among them
// (VTYPE_PWSTR) are the ones converted for the library.
struct Row {
    long method;
    Input inputs[kMaxInputs];
};

// The count is the method's, the parameter array and the method value record
// are present, and every tested input carries its type code. A call that is
// not well formed is answered false with nothing written.
bool wellFormed(const Row& row, const tVariant* result, const tVariant* params, long count);

// A text parameter as zero-terminated UTF-8; a null text is the empty text.
std::string utf8Param(const tVariant& param);

// The first byte of a parameter's value area, as the platform passed it: the
// boolean byte, which may hold any value.
unsigned char boolByte(const tVariant& param);

// The UTF-8 form of each text input of a row, by parameter position. The
// other positions read as the empty text. Never a null pointer.
class TextInputs {
public:
    TextInputs(const Row& row, const tVariant* params);
    const char* operator[](int index) const;

private:
    std::string texts_[kMaxInputs];
};

// The outputs that one library call left: numbers kept by value, texts
// copied at once (a null text is the empty text), written into their
// parameters only once the library's answer is known to be true.
class Outputs {
public:
    void number(int index, int32_t value);
    void text(int index, const char* utf8);
    // Writes each output into its parameter in the order given; false as soon
    // as a text cannot be written, leaving the rest unwritten.
    bool write(IMemManager* memory, tVariant* params) const;

private:
    struct Output {
        int index;
        bool isText;
        int32_t number;
        std::string text;
    };
    std::vector<Output> items_;
};

// The library's one-byte boolean: only the low byte counts.
inline bool libraryTrue(unsigned int answer) {
    return (answer & 0xFFu) != 0;
}

// From the library test on: without the library the method value is false
// and nothing else is written. Otherwise call(outputs) makes the library call
// and collects its outputs; its answer becomes the method value, and only a
// true answer writes the outputs. Answers false only when an output cannot be
// written.
template <typename Call>
bool finish(bool loaded, IMemManager* memory, tVariant* result, tVariant* params, Call call) {
    if (!loaded) {
        writeBoolResult(false, result);
        return true;
    }
    Outputs outputs;
    const bool answer = libraryTrue(call(outputs));
    writeBoolResult(answer, result);
    return !answer || outputs.write(memory, params);
}

// The whole pattern for a row: call(texts, outputs) receives the UTF-8 texts
// of the row's text inputs.
template <typename Call>
bool run(const Row& row, bool loaded, IMemManager* memory, tVariant* result, tVariant* params, long count,
         Call call) {
    if (!wellFormed(row, result, params, count)) {
        return false;
    }
    const TextInputs texts(row, params);
    return finish(loaded, memory, result, params, [&](Outputs& outputs) { return call(texts, outputs); });
}

}  // namespace driver
