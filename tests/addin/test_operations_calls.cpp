// The library calls of the operations and the results they hand back, with
// the fake library recording every argument and scripting every answer.
#include "test_operations_support.h"

#include <cstring>
#include <string>

namespace {

using ops::Method;

// Names each instance after the method's `name` field.
std::string methodName(const ::testing::TestParamInfo<Method>& info) {
    return info.param.name;
}

class LibraryCall : public fakelib::AddinWithFake, public ::testing::WithParamInterface<Method> {
protected:
    bool call(const Method& m, model::Variants& result, model::Variants& params) {
        // The count passed is the number of records actually built, so a method always sees as
        // many records as it is told about.
        return component().CallAsFunc(m.index, result.data(), params.data(), static_cast<long>(params.count()));
    }
    // The one recorded call, which must be the method's function.
    fakelib::Call onlyCall(const Method& m) {
        // Exactly one library call is expected, and its name must be the method's function. On no
        // calls, an empty `Call` is returned so that comparisons fail instead of indexing past the
        // end.
        const std::vector<fakelib::Call> all = calls();
        EXPECT_EQ(all.size(), 1u);
        if (all.empty()) {
            return fakelib::Call();
        }
        EXPECT_EQ(all[0].name, m.function);
        return all[0];
    }
    static void expectBool(const model::Variants& v, size_t i, bool value) {
        EXPECT_EQ(v.type(i), model::kBool);
        // A boolean's four value bytes are 1 or 0 followed by three zero bytes.
        const uint8_t expected[4] = {static_cast<uint8_t>(value ? 1 : 0), 0, 0, 0};
        EXPECT_EQ(std::memcmp(v.valueBytes(i), expected, 4), 0) << "value area of a boolean";
    }
    static void expectText(const model::Variants& v, size_t i, const std::u16string& text) {
        EXPECT_EQ(v.type(i), model::kText);
        EXPECT_EQ(v.text(i), text);
        // The stored length must agree with the content, not just the characters.
        EXPECT_EQ(v.textLength(i), text.size());
    }
};

TEST_P(LibraryCall, PassesItsArgumentsInOrderWithThePresets) {
    const Method& m = GetParam();
    model::Variants params = ops::fillInputs(m);
    model::Variants result = ops::sentinelResult();

    ASSERT_TRUE(call(m, result, params));

    // Arguments are compared in order, inputs and presets alike, against `ops::expectedArgs`.
    EXPECT_EQ(onlyCall(m).args, ops::expectedArgs(m));
    expectBool(result, 0, true);
}

// Without a script the fake answers true and sets nothing: the numbers go
// out as their presets and every text as the empty text.
TEST_P(LibraryCall, UnsetOutputsGoOutAsPresetsAndEmptyTexts) {
    const Method& m = GetParam();
    model::Variants params = ops::fillInputs(m);
    model::Variants result = ops::sentinelResult();

    ASSERT_TRUE(call(m, result, params));

    // In the shape, 't' marks a text output and 'n' a numeric output. Other letters are parameters
    // the tests expect to stay unchanged.
    const std::string shape = m.shape;
    for (size_t k = 0; k < shape.size(); ++k) {
        SCOPED_TRACE("parameter " + std::to_string(k + 1));
        if (shape[k] == 't') {
            expectText(params, k, u"");
        } else if (shape[k] == 'n') {
            EXPECT_EQ(params.type(k), model::kI4);
            // A numeric output not set by the library keeps its preset, compared as decimal text
            // with `m.args[k]`.
            EXPECT_EQ(std::to_string(params.intValue(k)), m.args[k]);
        }
    }
}

TEST_P(LibraryCall, TrueAnswerWritesEveryOutputItsParameter) {
    const Method& m = GetParam();
    const std::string shape = m.shape;
    // Outputs are numbered by their position among outputs only. For shape "Ttn", for example, k=1
    // scripts output 0 and k=2 scripts output 1.
    int out = 0;
    for (size_t k = 0; k < shape.size(); ++k) {
        if (shape[k] == 't') {
            scriptOut(m.function, out++, "Ответ №" + std::to_string(k));
        } else if (shape[k] == 'n') {
            // Each numeric output gets -1000 - k, so k=2 expects -1002 and no two outputs collide.
            scriptOut(m.function, out++, std::to_string(-1000 - static_cast<int>(k)));
        }
    }
    model::Variants params = ops::fillInputs(m);
    model::Variants result = ops::sentinelResult();
    const auto before = ops::snapshot(params);

    ASSERT_TRUE(call(m, result, params));

    expectBool(result, 0, true);
    for (size_t k = 0; k < shape.size(); ++k) {
        SCOPED_TRACE("parameter " + std::to_string(k + 1));
        if (shape[k] == 't') {
            const std::string number = std::to_string(k);
            expectText(params, k, u"Ответ №" + std::u16string(number.begin(), number.end()));
        } else if (shape[k] == 'n') {
            EXPECT_EQ(params.type(k), model::kI4);
            EXPECT_EQ(params.intValue(k), -1000 - static_cast<int>(k));
        } else {
            // Every parameter that is not an output must keep its bytes exactly.
            EXPECT_EQ(params.bytes(k), before[k]) << "an input was changed";
        }
    }
}

TEST_P(LibraryCall, OutputsOfAnyIncomingTypeAreReplaced) {
    const Method& m = GetParam();
    model::Variants params = ops::fillInputs(m);
    const std::string shape = m.shape;
    // Each output slot starts with the wrong type: a text slot holds a boolean and a numeric slot
    // holds text.
    for (size_t k = 0; k < shape.size(); ++k) {
        if (shape[k] == 't') {
            params.setBool(k, true);
        } else if (shape[k] == 'n') {
            params.setText(k, u"старое");
        }
    }
    model::Variants result = ops::sentinelResult();

    ASSERT_TRUE(call(m, result, params));

    for (size_t k = 0; k < shape.size(); ++k) {
        if (shape[k] == 't') {
            EXPECT_EQ(params.type(k), model::kText) << "parameter " << k + 1;
        } else if (shape[k] == 'n') {
            EXPECT_EQ(params.type(k), model::kI4) << "parameter " << k + 1;
        }
    }
}

// A text that cannot be handed to the platform turns the answer to false;
// an operation without a text output is not affected.
TEST_P(LibraryCall, RefusedMemoryForATextOutputAnswersFalse) {
    const Method& m = GetParam();
    memory().refuse(true);
    model::Variants params = ops::fillInputs(m);
    model::Variants result = ops::sentinelResult();
    // `firstText` is `npos` when there is no text output, and it is only used when `hasText` is
    // true.
    const bool hasText = std::string(m.shape).find('t') != std::string::npos;
    const size_t firstText = std::string(m.shape).find('t');
    const auto before = ops::snapshot(params);

    // With allocation refused, the answer is false exactly when the method has a text output.
    EXPECT_EQ(call(m, result, params), !hasText);

    if (hasText) {
        // The refused text's record keeps its original bytes.
        EXPECT_EQ(params.bytes(firstText), before[firstText]) << "the refused text's record was changed";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLibraryMethod, LibraryCall, ::testing::ValuesIn(ops::libraryMethods()), methodName);

// The methods with at least one text input.
std::vector<Method> methodsWithTextInputs() {
    std::vector<Method> some;
    for (const Method& m : ops::libraryMethods()) {
        // 'T' and 'V' mark text inputs in the shape.
        if (std::string(m.shape).find_first_of("TV") != std::string::npos) {
            some.push_back(m);
        }
    }
    return some;
}

// Reuses `LibraryCall`'s helpers over a narrower set of methods.
class TextInputCall : public LibraryCall {};

TEST_P(TextInputCall, NullOrEmptyTextsReachTheLibraryAsEmptyTexts) {
    const Method& m = GetParam();
    model::Variants params = ops::fillInputs(m);
    const std::string shape = m.shape;
    std::vector<std::string> expected = ops::expectedArgs(m);
    for (size_t k = 0; k < shape.size(); ++k) {
        if (shape[k] == 'T' || shape[k] == 'V') {
            // Even positions get a null text pointer and odd positions an empty text, so methods
            // with two text inputs cover both forms.
            if (k % 2 == 0) {
                params.setNullText(k);
            } else {
                params.setText(k, u"");
            }
            // Either form must reach the library as an empty argument.
            expected[k] = "";
        }
    }
    model::Variants result = ops::sentinelResult();

    ASSERT_TRUE(call(m, result, params));

    EXPECT_EQ(onlyCall(m).args, expected);
}

INSTANTIATE_TEST_SUITE_P(EveryMethodWithATextInput, TextInputCall, ::testing::ValuesIn(methodsWithTextInputs()),
                         methodName);

// Only the low byte of the library's answer counts.
struct Answer {
    // The whole word the fake library returns.
    long long word;
    // The boolean the method value is expected to carry.
    bool value;
};

class LibraryAnswer : public fakelib::AddinWithFake,
                      public ::testing::WithParamInterface<std::tuple<Method, Answer>> {};

TEST_P(LibraryAnswer, LowByteDecidesAndFalseLeavesTheOutputs) {
    const Method& m = std::get<0>(GetParam());
    const Answer answer = std::get<1>(GetParam());
    script(m.function, answer.word);
    model::Variants params = ops::fillInputs(m);
    model::Variants result = ops::sentinelResult();
    const auto before = ops::snapshot(params);

    ASSERT_TRUE(
        component().CallAsFunc(m.index, result.data(), params.data(), static_cast<long>(params.count())));

    EXPECT_EQ(result.type(0), model::kBool);
    // Only the low byte counts: 0x100 and 0x7F00 have a zero low byte and give false, while 0x1FF
    // (low byte 0xFF) and 0x180 (0x80) give true.
    EXPECT_EQ(result.intValue(0), answer.value ? 1 : 0);
    // Index 21 writes its outputs even on a false answer, so it is exempt from the unchanged
    // check.
    const bool writesAnyway = m.index == 21;  // the line width
    const std::string shape = m.shape;
    if (!answer.value && !writesAnyway) {
        EXPECT_EQ(ops::snapshot(params), before);
    }
    // A true answer from a method with any output must change some parameter.
    if (answer.value && shape.find_first_of("tn") != std::string::npos) {
        EXPECT_NE(ops::snapshot(params), before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryLibraryMethod, LibraryAnswer,
    ::testing::Combine(::testing::ValuesIn(ops::libraryMethods()),
                       ::testing::Values(Answer{0, false}, Answer{0x100, false}, Answer{0x7F00, false},
                                         Answer{2, true}, Answer{0x1FF, true}, Answer{0x180, true})),
    [](const ::testing::TestParamInfo<std::tuple<Method, Answer>>& info) {
        // The word is printed in decimal, so Answer{0x100} gives the suffix "_256".
        return std::string(std::get<0>(info.param).name) + "_" + std::to_string(std::get<1>(info.param).word);
    });

}  // namespace
