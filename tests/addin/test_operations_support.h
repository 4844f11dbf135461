// What the tests of the driver operations share: one row per method with the
// shape of its parameters and the arguments its library call must receive,
// the inputs that fill a well-formed call, and the add-in without a library.
#pragma once

#include "fake_library.h"
#include "platform_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace ops {

// One method as the tests see it.
//   shape: one letter per parameter, in order:
//     T text input, B boolean input, I integer input, A amount (untested
//     type), V setting value (text, integer or boolean), t text output,
//     n number output.
//   args: what the fake must record for a well-formed call made with
//     fillInputs(); "$k" stands for the UTF-8 form of the text of parameter k.
//     An out number records its preset, an out text "null".
// The library functions take their arguments in parameter order, so
// argument k of the call belongs to parameter k.
struct Method {
    long index;
    const char* name;
    const char* function;  // the entry point, or nullptr
    const char* shape;
    std::vector<std::string> args;
};

inline void PrintTo(const Method& m, std::ostream* os) {
    *os << m.index << " " << m.name;
}

// Every method with an entry point whose answer is the method value, in
// table order (methods 3 to 22).
const std::vector<Method>& libraryMethods();
// All 23 methods, the three with their own rules included.
const std::vector<Method>& allMethods();

// The text put into input parameter k, with Cyrillic letters, and its UTF-8
// form as the library must receive it.
std::u16string inputText(size_t k);
std::string inputUtf8(size_t k);
// The integer, boolean byte and amount that fillInputs() puts in.
inline constexpr int32_t kOperationCode = -7;
inline constexpr int32_t kAmount = 150;

// A parameter array for the method: valid inputs, and every output holding
// an integer 7000 + k, which a written output would replace; `extra` more
// records after them hold such integers too.
model::Variants fillInputs(const Method& m, size_t extra = 0);
// A method value record holding an integer that a written value replaces.
model::Variants sentinelResult();

// The recorded arguments the method's call must show, "$k" filled in.
std::vector<std::string> expectedArgs(const Method& m);

// Every byte of every record, to tell whether anything was written.
std::vector<std::vector<uint8_t>> snapshot(const model::Variants& v);

// The add-in loaded by the platform model with no library where it looks,
// one object with Init and setMemManager done.
class AddinWithoutLibrary : public fakelib::AddinWithFake {
protected:
    AddinWithoutLibrary() : AddinWithFake(fakelib::Variant::None) {}
};

}  // namespace ops
