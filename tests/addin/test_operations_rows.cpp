// The rules particular to single methods: the driver's information, the
// setting value texts, the amount, the flag byte, the operation code, the
// line width, and the way texts travel in both directions.
#include "test_operations_support.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>

namespace {


// Exercises single methods through CallAsFunc by index: it scripts the fake library's return
// values and out-texts, then checks what is written back, the arguments each native2_ function
// received as texts, and the memory requested. Operations and InformationWithoutLibrary call with
// the array's own count, and argsOf reads the one recorded call. Parameterised suites cover how
// SetParameter turns each value type into text and how CashInOutcome turns an amount into
// hundredths or refuses it. Others cover the flag byte and operation code passing unchanged, the
// line width written back, and UTF-16 to UTF-8 conversion in both directions, cut at the first
// zero or bad sequence. Tests without the library check the add-in's own answers and the reload
// done by GetDescription.
class Operations : public fakelib::AddinWithFake {
protected:
    // Passing params.count() keeps the count equal to the slots the test built.
    bool call(long method, model::Variants& result, model::Variants& params) {
        return component().CallAsFunc(method, result.data(), params.data(), static_cast<long>(params.count()));
    }
    // The arguments of the one call recorded, which must be `function`.
    std::vector<std::string> argsOf(const char* function) {
        const std::vector<fakelib::Call> all = calls();
        EXPECT_EQ(all.size(), 1u);
        // With no recorded call, the size failure is reported and an empty list returned, so
        // callers compare instead of indexing past the end.
        if (all.empty()) {
            return {};
        }
        EXPECT_EQ(all[0].name, function);
        return all[0].args;
    }
};

// ---- the driver's information ---------------------------------------------

const std::u16string kFullName = u"Тарвин-К: Драйвер ККТ Р7-Н";
const std::u16string kDescription = u"Тарвин-К: Драйвер ККТ Р7-Н. Для онлайн ККТ Р7-Н";
const std::u16string kNoLibrary = u"Не установлен основной драйвер поставщика";

// Checks the seven outputs of method 1, where only output 5 depends on whether the library is
// loaded. 26 and 47 are the UTF-16 unit counts of kFullName and kDescription.
void expectDescription(const model::Variants& result, const model::Variants& out, bool loaded) {
    EXPECT_EQ(result.type(0), model::kBool);
    EXPECT_EQ(result.intValue(0), 1);
    EXPECT_EQ(out.type(0), model::kText);
    EXPECT_EQ(out.text(0), kFullName);
    EXPECT_EQ(out.textLength(0), 26u);
    EXPECT_EQ(out.text(1), kDescription);
    EXPECT_EQ(out.textLength(1), 47u);
    EXPECT_EQ(out.type(2), model::kText);
    EXPECT_EQ(out.text(2), u"ККТ");
    EXPECT_EQ(out.type(3), model::kI4);
    EXPECT_EQ(out.intValue(3), 2005);
    EXPECT_EQ(out.type(4), model::kBool);
    EXPECT_EQ(out.intValue(4), 1);
    EXPECT_EQ(out.type(5), model::kBool);
    EXPECT_EQ(out.intValue(5), loaded ? 1 : 0);
    EXPECT_EQ(out.type(6), model::kText);
    // Only the scheme prefix of output 6 is fixed.
    EXPECT_EQ(out.text(6).rfind(u"https://", 0), 0u) << "a web address";
}

TEST_F(Operations, GetDescriptionWithTheLibraryMakesNoLibraryCall) {
    // out has seven slots because method 1 writes seven outputs.
    model::Variants result(1), out(7);
    ASSERT_TRUE(call(1, result, out));
    expectDescription(result, out, true);
    EXPECT_TRUE(calls().empty());
}

TEST_F(Operations, GetVersionNeedsNoArray) {
    model::Variants result(1);
    // Method 0 takes no parameters, so a null array with count 0 is accepted.
    ASSERT_TRUE(component().CallAsFunc(0, result.data(), nullptr, 0));
    EXPECT_EQ(result.type(0), model::kText);
    EXPECT_EQ(result.text(0), u"1.3");
    EXPECT_EQ(result.textLength(0), 3u);
    ASSERT_EQ(memory().requests().size(), 1u);
    // 8 bytes is (3 + 1) * 2: the three UTF-16 units of "1.3" plus the terminator.
    EXPECT_EQ(memory().requests()[0], 8u);
    EXPECT_TRUE(calls().empty());
}

// code is the library's return value, and text is its out-text unless nullText scripts a null
// out-text. value and expected are what the platform must then receive.
struct LastError {
    long long code;
    bool nullText;
    std::string text;
    uint32_t value;
    std::u16string expected;
};

class GetLastErrorCase : public Operations, public ::testing::WithParamInterface<LastError> {};

// The code keeps its 32 bits as an unsigned value; the text is written
// whatever the code.
TEST_P(GetLastErrorCase, GivesTheLibrarysCodeAndText) {
    const LastError& c = GetParam();
    script("native2_GetLastError", c.code);
    if (c.nullText) {
        scriptNullOut("native2_GetLastError", 0);
    } else {
        scriptOut("native2_GetLastError", 0, c.text);
    }
    model::Variants result(1), out(1);
    // The 99 already in the out slot must not reach the library and must be replaced by a text.
    out.setInt(0, 99);

    ASSERT_TRUE(call(2, result, out));

    // The library's one argument is recorded as "null", not the platform's 99.
    EXPECT_EQ(argsOf("native2_GetLastError"), std::vector<std::string>{"null"});
    EXPECT_EQ(result.type(0), model::kUI4);
    EXPECT_EQ(result.uintValue(0), c.value);
    EXPECT_EQ(out.type(0), model::kText);
    EXPECT_EQ(out.text(0), c.expected);
    EXPECT_EQ(out.textLength(0), c.expected.size());
}

// -1 keeps its 32 bits as 4294967295 and INT_MIN becomes 0x80000000, while a null text becomes an
// empty one. 2012 from the library passes unchanged, and the last text is cut before its bad
// sequence, leaving "A".
INSTANTIATE_TEST_SUITE_P(
    Codes, GetLastErrorCase,
    ::testing::Values(LastError{0, true, "", 0u, u""},
                      LastError{-1, false, "Нет связи с ККТ", 4294967295u, u"Нет связи с ККТ"},
                      LastError{INT_MIN, false, "", 0x80000000u, u""},
                      LastError{2012, false, "своя", 2012u, u"своя"},
                      LastError{17, false, "A\xC3(B", 17u, u"A"}));

TEST_F(Operations, RefusedMemoryFailsTheInformationMethods) {
    // With every allocation refused, all three information methods answer false, and method 0
    // leaves the result as it was.
    memory().refuse(true);
    model::Variants result = ops::sentinelResult(), one(1), seven(7);
    const auto before = ops::snapshot(result);
    EXPECT_FALSE(component().CallAsFunc(0, result.data(), nullptr, 0));
    EXPECT_EQ(ops::snapshot(result), before);
    EXPECT_FALSE(call(1, result, seven));
    EXPECT_FALSE(call(2, result, one));
}

// Same call helper as Operations, on the add-in set up without the library.
class InformationWithoutLibrary : public ops::AddinWithoutLibrary {
protected:
    bool call(long method, model::Variants& result, model::Variants& params) {
        return component().CallAsFunc(method, result.data(), params.data(), static_cast<long>(params.count()));
    }
};

TEST_F(InformationWithoutLibrary, GetLastErrorGivesTheAddinsOwnCode) {
    model::Variants result(1), out(1);
    ASSERT_TRUE(call(2, result, out));
    EXPECT_EQ(result.type(0), model::kUI4);
    // 2012 is the add-in's own code when the library is absent. 41 is the unit count of
    // kNoLibrary.
    EXPECT_EQ(result.uintValue(0), 2012u);
    EXPECT_EQ(out.type(0), model::kText);
    EXPECT_EQ(out.text(0), kNoLibrary);
    EXPECT_EQ(out.textLength(0), 41u);
}

TEST_F(InformationWithoutLibrary, GetVersionAnswersAsWithTheLibrary) {
    model::Variants result(1);
    ASSERT_TRUE(component().CallAsFunc(0, result.data(), nullptr, 0));
    EXPECT_EQ(result.text(0), u"1.3");
    model::Variants params(1);
    // A one-slot array with count 1 is refused, because method 0 takes no parameters with or
    // without the library.
    EXPECT_FALSE(component().CallAsFunc(0, result.data(), params.data(), 1));
}

TEST_F(InformationWithoutLibrary, GetDescriptionRetriesTheLoad) {
    model::Variants result(1), out(7);
    // Without the library GetDescription still answers true with its texts and reports loaded as
    // false.
    ASSERT_TRUE(call(1, result, out));
    expectDescription(result, out, false);
    EXPECT_FALSE(fakelib::inProcess());

    // Installed after Init: the next GetDescription finds it.
    ASSERT_TRUE(fakelib::place(fakelib::Variant::Complete));
    model::Variants again(1), outAgain(7);
    ASSERT_TRUE(call(1, again, outAgain));
    expectDescription(again, outAgain, true);
    EXPECT_TRUE(fakelib::inProcess());

    // Now the other operations reach it.
    model::Variants status(1), error(1);
    // After the reload, method 2 reaches the library, which with nothing scripted gives code 0 and
    // an empty text.
    ASSERT_TRUE(call(2, status, error));
    EXPECT_EQ(status.uintValue(0), 0u);
    EXPECT_EQ(error.text(0), u"");
}

TEST_F(InformationWithoutLibrary, GetDescriptionDoesNotKeepAnIncompleteLibrary) {
    // An incomplete library is found but not kept, so loaded stays false and nothing stays in the
    // process.
    ASSERT_TRUE(fakelib::place(fakelib::Variant::Incomplete));
    model::Variants result(1), out(7);
    ASSERT_TRUE(call(1, result, out));
    expectDescription(result, out, false);
    EXPECT_FALSE(fakelib::inProcess());
}

// ---- SetParameter's value texts ----------------------------------------------

struct Setting {
    const char* what;
    // Writes the value under test into slot 1.
    std::function<void(model::Variants&)> value;
    const char* text;  // nullptr: no call, method value false
};

void PrintTo(const Setting& s, std::ostream* os) {
    *os << s.what;
}

class SetParameterValue : public Operations, public ::testing::WithParamInterface<Setting> {};

TEST_P(SetParameterValue, BecomesTheTextForItsType) {
    const Setting& c = GetParam();
    // Slot 0 holds the setting name and slot 1 the value.
    model::Variants params(2), result = ops::sentinelResult();
    params.setText(0, u"Скорость");
    c.value(params);

    // Method 4 answers true even for a refused type; the refusal shows only as method value 0 with
    // no call.
    ASSERT_TRUE(call(4, result, params));

    EXPECT_EQ(result.type(0), model::kBool);
    if (c.text == nullptr) {
        EXPECT_EQ(result.intValue(0), 0);
        EXPECT_TRUE(calls().empty());
    } else {
        EXPECT_EQ(result.intValue(0), 1);
        EXPECT_EQ(argsOf("native2_SetParameter"), (std::vector<std::string>{"Скорость", c.text}));
    }
}

// Integers become decimal text and booleans become "true" or "false", with any nonzero byte such
// as 2 counting as true. A null text is sent as an empty text. Real, empty and unsigned values
// make no call.
INSTANTIATE_TEST_SUITE_P(
    Types, SetParameterValue,
    ::testing::Values(
        Setting{"text", [](model::Variants& v) { v.setText(1, u"115200 бод"); }, "115200 бод"},
        Setting{"empty text", [](model::Variants& v) { v.setText(1, u""); }, ""},
        Setting{"null text", [](model::Variants& v) { v.setNullText(1); }, ""},
        Setting{"zero", [](model::Variants& v) { v.setInt(1, 0); }, "0"},
        Setting{"negative", [](model::Variants& v) { v.setInt(1, -42); }, "-42"},
        Setting{"smallest", [](model::Variants& v) { v.setInt(1, INT_MIN); }, "-2147483648"},
        Setting{"largest", [](model::Variants& v) { v.setInt(1, INT_MAX); }, "2147483647"},
        Setting{"true", [](model::Variants& v) { v.setBool(1, true); }, "true"},
        Setting{"false", [](model::Variants& v) { v.setBool(1, false); }, "false"},
        Setting{"boolean byte 2", [](model::Variants& v) { v.setBoolByte(1, 2); }, "true"},
        Setting{"real", [](model::Variants& v) { v.setDouble(1, 1.5); }, nullptr},
        Setting{"empty", [](model::Variants& v) { v.setEmpty(1); }, nullptr},
        Setting{"unsigned", [](model::Variants& v) { v.setType(1, model::kUI4); }, nullptr}));

// ---- CashInOutcome's amount ----------------------------------------------------

struct Amount {
    const char* what;
    std::function<void(model::Variants&)> value;
    const char* hundredths;  // nullptr: a malformed call
};

void PrintTo(const Amount& a, std::ostream* os) {
    *os << a.what;
}

// Writes value with the given type code into slot 2, the amount slot. The code need not match T,
// which the refused cases rely on.
template <typename T>
std::function<void(model::Variants&)> number(uint16_t code, T value) {
    return [code, value](model::Variants& v) { v.setNumber(2, code, value); };
}

class CashAmount : public Operations, public ::testing::WithParamInterface<Amount> {};

// Every integer code times 100, every real code rounded half away from zero;
// anything else, and a number without hundredths in 64 bits, is answered
// false with nothing written and no call.
TEST_P(CashAmount, ReachesTheLibraryInHundredthsOrIsRefused) {
    const Amount& c = GetParam();
    // Slots 0 and 1 are the identifier and cashier texts; slot 2 is the amount.
    model::Variants params(3), result = ops::sentinelResult();
    params.setText(0, u"ид");
    params.setText(1, u"Кассир: Иванов");
    c.value(params);
    const auto paramsBefore = ops::snapshot(params);
    const auto resultBefore = ops::snapshot(result);

    // Method 17 is the call that reaches native2_CashInOutcome.
    const bool answered = call(17, result, params);

    // The inputs are never modified, whether the amount is accepted or refused.
    EXPECT_EQ(ops::snapshot(params), paramsBefore);
    if (c.hundredths == nullptr) {
        EXPECT_FALSE(answered);
        EXPECT_EQ(ops::snapshot(result), resultBefore);
        EXPECT_TRUE(calls().empty());
        EXPECT_TRUE(memory().requests().empty());
    } else {
        EXPECT_TRUE(answered);
        EXPECT_EQ(argsOf("native2_CashInOutcome"),
                  (std::vector<std::string>{"ид", "Кассир: Иванов", c.hundredths}));
        EXPECT_EQ(result.type(0), model::kBool);
        EXPECT_EQ(result.intValue(0), 1);
    }
}

// kMostWhole * 100 = 9223372036854775800 fits under INT64_MAX = 9223372036854775807. kMostWhole +
// 1 would give 9223372036854775900, which does not fit, so kMostWhole is the bound for both signs.
constexpr int64_t kMostWhole = INT64_MAX / 100;  // 92233720368547758

// The expectations need 64-bit results: INT32_MAX * 100 = 214748364700, and UINT32_MAX * 100 =
// 429496729500 stays positive.
INSTANTIATE_TEST_SUITE_P(
    Integers, CashAmount,
    ::testing::Values(Amount{"150", number(model::kI4, int32_t{150}), "15000"},
                      Amount{"-500", number(model::kI4, int32_t{-500}), "-50000"},
                      Amount{"beyond 32 bits", number(model::kI4, int32_t{21474837}), "2147483700"},
                      Amount{"smallest 4-byte", number(model::kI4, int32_t{INT32_MIN}), "-214748364800"},
                      Amount{"largest 4-byte", number(model::kI4, int32_t{INT32_MAX}), "214748364700"},
                      Amount{"1-byte", number(model::kI1, int8_t{-128}), "-12800"},
                      Amount{"1-byte largest", number(model::kI1, int8_t{127}), "12700"},
                      Amount{"2-byte", number(model::kI2, int16_t{-32768}), "-3276800"},
                      Amount{"int", number(model::kInt, int32_t{-5}), "-500"},
                      Amount{"8-byte", number(model::kI8, int64_t{-123456789012}), "-12345678901200"},
                      Amount{"8-byte largest", number(model::kI8, kMostWhole), "9223372036854775800"},
                      Amount{"8-byte smallest", number(model::kI8, -kMostWhole), "-9223372036854775800"},
                      Amount{"unsigned 1-byte", number(model::kUI1, uint8_t{255}), "25500"},
                      Amount{"unsigned 2-byte", number(model::kUI2, uint16_t{65535}), "6553500"},
                      Amount{"unsigned 4-byte", number(model::kUI4, uint32_t{UINT32_MAX}), "429496729500"},
                      Amount{"unsigned int", number(model::kUInt, uint32_t{UINT32_MAX}), "429496729500"},
                      Amount{"unsigned 8-byte", number(model::kUI8, uint64_t{kMostWhole}), "9223372036854775800"},
                      Amount{"zero", number(model::kUI8, uint64_t{0}), "0"}));

INSTANTIATE_TEST_SUITE_P(
    Reals, CashAmount,
    ::testing::Values(Amount{"2.675", number(model::kR8, 2.675), "268"},
                      Amount{"-2.675", number(model::kR8, -2.675), "-268"},
                      Amount{"1.005", number(model::kR8, 1.005), "100"},
                      Amount{"10.345", number(model::kR8, 10.345), "1035"},
                      Amount{"-10.345", number(model::kR8, -10.345), "-1035"},
                      Amount{"0.005", number(model::kR8, 0.005), "1"},
                      Amount{"-0.005", number(model::kR8, -0.005), "-1"},
                      Amount{"1.004", number(model::kR8, 1.004), "100"},
                      Amount{"99.995", number(model::kR8, 99.995), "10000"},
                      Amount{"0.0005", number(model::kR8, 0.0005), "0"},
                      Amount{"2147483.65", number(model::kR8, 2147483.65), "214748365"},
                      Amount{"-2147483.65", number(model::kR8, -2147483.65), "-214748365"},
                      Amount{"2147483.648", number(model::kR8, 2147483.648), "214748365"},
                      Amount{"largest in range", number(model::kR8, 9.2e15), "920000000000000000"},
                      Amount{"4-byte 1.5", number(model::kR4, 1.5f), "150"},
                      Amount{"4-byte -0.25", number(model::kR4, -0.25f), "-25"},
                      // The float nearest 2.675 lies below it.
                      Amount{"4-byte 2.675", number(model::kR4, 2.675f), "267"}));

INSTANTIATE_TEST_SUITE_P(
    Refused, CashAmount,
    ::testing::Values(Amount{"text", [](model::Variants& v) { v.setText(2, u"150.00"); }, nullptr},
                      Amount{"null text", [](model::Variants& v) { v.setNullText(2); }, nullptr},
                      Amount{"boolean", [](model::Variants& v) { v.setBool(2, true); }, nullptr},
                      Amount{"empty", [](model::Variants& v) { v.setEmpty(2); }, nullptr},
                      Amount{"null", number(model::kNull, int32_t{150}), nullptr},
                      Amount{"date", number(model::kDate, 45000.5), nullptr},
                      Amount{"error code", number(model::kError, int32_t{150}), nullptr},
                      Amount{"unknown code", number(uint16_t{0x0FFF}, int32_t{150}), nullptr},
                      Amount{"8-byte beyond", number(model::kI8, kMostWhole + 1), nullptr},
                      Amount{"8-byte below", number(model::kI8, -kMostWhole - 1), nullptr},
                      Amount{"8-byte largest value", number(model::kI8, int64_t{INT64_MAX}), nullptr},
                      Amount{"8-byte smallest value", number(model::kI8, int64_t{INT64_MIN}), nullptr},
                      Amount{"unsigned 8-byte beyond", number(model::kUI8, uint64_t{kMostWhole} + 1), nullptr},
                      Amount{"unsigned 8-byte largest value", number(model::kUI8, uint64_t{UINT64_MAX}), nullptr},
                      Amount{"real whose thousandths are beyond 64 bits", number(model::kR8, 9.3e15), nullptr},
                      Amount{"real far below", number(model::kR8, -1e300), nullptr},
                      Amount{"not a number", number(model::kR8, std::nan("")), nullptr},
                      Amount{"infinity", number(model::kR8, HUGE_VAL), nullptr},
                      Amount{"minus infinity", number(model::kR8, -HUGE_VAL), nullptr},
                      Amount{"4-byte not a number", number(model::kR4, std::nanf("")), nullptr},
                      Amount{"4-byte beyond", number(model::kR4, 1e16f), nullptr}));

// The add-in without the library, using CallAsFunc directly.
class CashWithoutLibrary : public ops::AddinWithoutLibrary {};

// The amount is tested before the library: without it a number gives the
// method value false, anything else a false answer.
TEST_F(CashWithoutLibrary, AmountIsTestedBeforeTheLibrary) {
    model::Variants params(3), result = ops::sentinelResult();
    params.setText(0, u"ид");
    params.setText(1, u"Кассир");
    params.setText(2, u"150");
    const auto before = ops::snapshot(result);
    // A text amount is refused outright, with a false answer and the result untouched.
    EXPECT_FALSE(component().CallAsFunc(17, result.data(), params.data(), 3));
    EXPECT_EQ(ops::snapshot(result), before);

    // A number passes the amount test, so the call is answered and the method value is false
    // because no library is there.
    params.setNumber(2, model::kUI2, uint16_t{150});
    ASSERT_TRUE(component().CallAsFunc(17, result.data(), params.data(), 3));
    EXPECT_EQ(result.type(0), model::kBool);
    EXPECT_EQ(result.intValue(0), 0);
}

// ---- flag byte, operation code, line width ------------------------------------

class CheckFlag : public Operations, public ::testing::WithParamInterface<uint8_t> {};

TEST_P(CheckFlag, PassesTheByteUnchanged) {
    // Entry 11 of the library method table is ProcessCheck, called as method 14, and slot 1 holds
    // its flag.
    model::Variants params = ops::fillInputs(ops::libraryMethods()[11]);  // ProcessCheck
    // setBoolByte writes a raw byte, so 2 and 255 must reach the library as those numbers.
    // SetParameter, by contrast, turns byte 2 into "true".
    params.setBoolByte(1, GetParam());
    model::Variants result(1);
    ASSERT_TRUE(call(14, result, params));
    const std::vector<std::string> args = argsOf("native2_ProcessCheck");
    ASSERT_EQ(args.size(), 7u);
    EXPECT_EQ(args[1], std::to_string(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Bytes, CheckFlag, ::testing::Values(0, 1, 2, 255));

class FiscalCode : public Operations, public ::testing::WithParamInterface<int32_t> {};

TEST_P(FiscalCode, PassesUnchanged) {
    model::Variants params(3), result(1);
    params.setText(0, u"ид");
    // The code reaches native2_OperationFN as its decimal text, including INT_MIN and INT_MAX.
    params.setInt(1, GetParam());
    params.setText(2, u"<ФН/>");
    ASSERT_TRUE(call(11, result, params));
    EXPECT_EQ(argsOf("native2_OperationFN"), (std::vector<std::string>{"ид", std::to_string(GetParam()), "<ФН/>"}));
}

INSTANTIATE_TEST_SUITE_P(Codes, FiscalCode, ::testing::Values(0, -1, INT_MIN, INT_MAX));

struct Width {
    const char* what;
    // answer is the library's return value and scripted is the width text it writes out. value and
    // width are the method value and written width expected.
    long long answer;
    const char* scripted;  // nullptr: the library leaves the width alone
    bool value;
    int32_t width;
};

void PrintTo(const Width& w, std::ostream* os) {
    *os << w.what;
}

class LineLength : public Operations, public ::testing::WithParamInterface<Width> {};

// The width is written whatever the answer, and whatever the incoming type.
TEST_P(LineLength, IsWrittenWhateverTheAnswer) {
    const Width& c = GetParam();
    script("native2_GetLineLength", c.answer);
    if (c.scripted != nullptr) {
        scriptOut("native2_GetLineLength", 0, c.scripted);
    }
    model::Variants params(2), result(1);
    params.setText(0, u"ид");
    params.setText(1, u"ширина");

    ASSERT_TRUE(call(21, result, params));

    // The library always receives "32" as its width argument, whatever text the platform put in
    // slot 1.
    EXPECT_EQ(argsOf("native2_GetLineLength"), (std::vector<std::string>{"ид", "32"}));
    EXPECT_EQ(result.type(0), model::kBool);
    EXPECT_EQ(result.intValue(0), c.value ? 1 : 0);
    EXPECT_EQ(params.type(1), model::kI4);
    EXPECT_EQ(params.intValue(1), c.width);
}

// An answer of 0x100 is expected to give false because its low byte is zero, and width 40 is still
// written. With nothing scripted, the width stays at 32.
INSTANTIATE_TEST_SUITE_P(Answers, LineLength,
                         ::testing::Values(Width{"true, untouched", 1, nullptr, true, 32},
                                           Width{"true, 48", 1, "48", true, 48},
                                           Width{"false, 48", 0, "48", false, 48},
                                           Width{"low byte zero, 40", 0x100, "40", false, 40}));

// Without the library, width 32 is written and the method value is false.
TEST_F(InformationWithoutLibrary, GetLineLengthGivesThirtyTwo) {
    model::Variants params(2), result(1);
    params.setText(0, u"ид");
    params.setText(1, u"ширина");
    ASSERT_TRUE(call(21, result, params));
    EXPECT_EQ(result.type(0), model::kBool);
    EXPECT_EQ(result.intValue(0), 0);
    EXPECT_EQ(params.type(1), model::kI4);
    EXPECT_EQ(params.intValue(1), 32);
}

// ---- texts in both directions -----------------------------------------------

struct TextIn {
    const char* what;
    // Writes slot 1; utf8 is the exact argument the library must receive.
    std::function<void(model::Variants&)> set;
    std::string utf8;
};

void PrintTo(const TextIn& t, std::ostream* os) {
    *os << t.what;
}

class TextInput : public Operations, public ::testing::WithParamInterface<TextIn> {};

TEST_P(TextInput, ReachesTheLibraryAsZeroTerminatedUtf8) {
    const TextIn& c = GetParam();
    model::Variants params(2), result(1);
    params.setText(0, u"ид");
    c.set(params);
    ASSERT_TRUE(call(16, result, params));  // PrintTextDocument
    EXPECT_EQ(argsOf("native2_PrintTextDocument"), (std::vector<std::string>{"ид", c.utf8}));
}

// The text sent is cut at the first zero unit or at a lone or misordered surrogate, whatever the
// declared length. A complete pair becomes one four-byte sequence, and a trailing lone high
// surrogate is dropped.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextInput,
    ::testing::Values(
        TextIn{"Cyrillic", [](model::Variants& v) { v.setText(1, u"Чек: ёлка, Ж"); }, "\xD0\xA7\xD0\xB5\xD0\xBA: "
                                                                                      "\xD1\x91\xD0\xBB\xD0\xBA\xD0\xB0, "
                                                                                      "\xD0\x96"},
        TextIn{"declared length ignored", [](model::Variants& v) { v.setText(1, u"абв", 0); }, "абв"},
        TextIn{"embedded zero", [](model::Variants& v) { v.setText(1, std::u16string(u"AB\0CD", 5)); }, "AB"},
        TextIn{"lone high surrogate in the middle", [](model::Variants& v) { v.setText(1, u"A\xD83D" u"B"); }, "A"},
        TextIn{"lone low surrogate in the middle", [](model::Variants& v) { v.setText(1, u"A\xDE00" u"B"); }, "A"},
        TextIn{"pair split across the end", [](model::Variants& v) { v.setText(1, u"A\U0001F600" u"B\xD83D"); },
               "A\xF0\x9F\x98\x80" "B"},
        TextIn{"pair in the wrong order", [](model::Variants& v) { v.setText(1, u"A\xDE00\xD83D" u"B"); }, "A"},
        TextIn{"above U+FFFF", [](model::Variants& v) { v.setText(1, u"A\U0001F600"); }, "A\xF0\x9F\x98\x80"},
        TextIn{"largest character", [](model::Variants& v) { v.setText(1, u"\U0010FFFF"); }, "\xF4\x8F\xBF\xBF"}));

// The text ends at its first zero unit wherever that falls: every length
// from 0 to 9, with nothing or more units after the zero.
TEST_F(Operations, TextInputEndsAtItsFirstZeroUnit) {
    // letters has 10 units, so n runs 0 to 9. Each letter is 2 UTF-8 bytes, so n = 3 expects the
    // first 6 bytes.
    const std::u16string letters = u"абвгдежзий";
    const std::string utf8 = "абвгдежзий";  // two bytes a letter
    // The second tail puts a zero unit and more letters after the prefix, and those must not reach
    // the library.
    const std::u16string tails[] = {std::u16string(), std::u16string(u"\0хвост", 6)};
    for (size_t n = 0; n < letters.size(); ++n) {
        for (const std::u16string& tail : tails) {
            SCOPED_TRACE("length " + std::to_string(n) + (tail.empty() ? "" : ", more after the zero"));
            model::Variants params(2), result(1);
            params.setText(0, u"ид");
            params.setText(1, letters.substr(0, n) + tail);
            ASSERT_TRUE(call(16, result, params));  // PrintTextDocument
            // Calls pile up across iterations, so the newest one is checked.
            const std::vector<fakelib::Call> all = calls();
            ASSERT_FALSE(all.empty());
            EXPECT_EQ(all.back().args, (std::vector<std::string>{"ид", utf8.substr(0, 2 * n)}));
        }
    }
}

struct TextOut {
    const char* what;
    // bytes is the library's raw out-text; text is what the platform must get.
    std::string bytes;
    std::u16string text;
};

void PrintTo(const TextOut& t, std::ostream* os) {
    *os << t.what;
}

class TextOutput : public Operations, public ::testing::WithParamInterface<TextOut> {};

// The length counts units, two for a character above U+FFFF, and the
// platform's buffer holds those units and the terminator.
TEST_P(TextOutput, ReachesThePlatformUpToTheFirstBadSequence) {
    const TextOut& c = GetParam();
    // The byte string under test is GetDataKKT's out-text, and method 10 writes it into slot 1.
    scriptOut("native2_GetDataKKT", 0, c.bytes);
    model::Variants params(2), result(1);
    params.setText(0, u"ид");
    ASSERT_TRUE(call(10, result, params));
    EXPECT_EQ(params.type(1), model::kText);
    EXPECT_EQ(params.text(1), c.text);
    EXPECT_EQ(params.textLength(1), c.text.size());
    // Exactly one allocation of (units + 1) * 2 bytes is expected; "Ж ККТ" has 5 units, giving 12
    // bytes.
    EXPECT_EQ(memory().requests(), std::vector<unsigned long>{static_cast<unsigned long>((c.text.size() + 1) * 2)});
}

// Conversion stops before the first bad sequence and keeps what came before it. Overlong and
// encoded-surrogate forms give an empty text, and a four-byte sequence cut at the end is dropped.
// A valid four-byte sequence becomes a surrogate pair counted as 2 units.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextOutput,
    ::testing::Values(TextOut{"Cyrillic", "\xD0\x96 ККТ", u"Ж ККТ"}, TextOut{"empty", "", u""},
                      TextOut{"broken sequence", "A\xC3(B", u"A"}, TextOut{"incomplete end", "AB\xE2\x82", u"AB"},
                      TextOut{"overlong", "\xC0\x80" "A", u""}, TextOut{"encoded surrogate", "\xED\xA0\x80", u""},
                      TextOut{"above U+FFFF", "A\xF0\x9F\x98\x80" "B", u"A\U0001F600" u"B"},
                      TextOut{"largest character", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
                      TextOut{"four-byte cut at the end", "A\xF0\x9F\x98\x80\xF0\x9F\x98", u"A\U0001F600"},
                      TextOut{"encoded low surrogate in the middle", "A\xED\xB8\x80" "B", u"A"}));

// Characters above U+FFFF travel whole both ways: a check package reaches the
// library as four-byte sequences, and the same bytes as an error description
// reach the platform as the same surrogate pairs.
TEST_F(Operations, CharactersAboveU_FFFFSurviveTheRoundTrip) {
    const std::u16string text = u"Товар \U0001F600 «A\U0001D11EB» ₽\U0010FFFF";
    const std::string utf8 = "Товар \xF0\x9F\x98\x80 «A\xF0\x9D\x84\x9E" "B» ₽\xF4\x8F\xBF\xBF";
    // Slot 2 of ProcessCheck is the package text, sent as UTF-8.
    model::Variants params = ops::fillInputs(ops::libraryMethods()[11]);  // ProcessCheck
    params.setText(2, text);
    model::Variants checked(1);
    ASSERT_TRUE(call(14, checked, params));
    const std::vector<std::string> args = argsOf("native2_ProcessCheck");
    ASSERT_EQ(args.size(), 7u);
    EXPECT_EQ(args[2], utf8);

    // The exact bytes the library received come back as GetLastError's text, so converting them
    // back must restore the same units.
    scriptOut("native2_GetLastError", 0, args[2]);
    model::Variants code(1), description(1);
    ASSERT_TRUE(call(2, code, description));
    EXPECT_EQ(description.type(0), model::kText);
    EXPECT_EQ(description.text(0), text);
    EXPECT_EQ(description.textLength(0), text.size());
    ASSERT_FALSE(memory().requests().empty());
    // The last allocation is the description buffer, (units + 1) * 2 bytes.
    EXPECT_EQ(memory().requests().back(), (text.size() + 1) * 2);
}

TEST_F(Operations, OpenHandsBackTheIdThatCloseReturns) {
    scriptOut("native2_Open", 0, "устройство-7");
    model::Variants id(1), opened(1);
    ASSERT_TRUE(call(5, opened, id));
    ASSERT_EQ(id.text(0), u"устройство-7");

    model::Variants closed(1);
    // The id written by Open, method 5, is the one parameter of method 6 and reaches native2_Close
    // unchanged.
    ASSERT_TRUE(component().CallAsFunc(6, closed.data(), id.data(), 1));
    const std::vector<fakelib::Call> all = calls();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].name, "native2_Close");
    EXPECT_EQ(all[1].args, std::vector<std::string>{"устройство-7"});
    EXPECT_EQ(closed.intValue(0), 1);
}

TEST_F(Operations, EachCallGetsFreshPresets) {
    // A library that sets the numbers once must not see them again.
    scriptOut("native2_GetCurrentStatus", 0, "5");
    scriptOut("native2_GetCurrentStatus", 2, "0");
    model::Variants params = ops::fillInputs(ops::libraryMethods()[15]), result(1);
    ASSERT_TRUE(call(18, result, params));
    ASSERT_TRUE(call(18, result, params));
    const std::vector<fakelib::Call> all = calls();
    ASSERT_EQ(all.size(), 2u);
    // After the input come the presets 0, 0 and 1 as sent, and the last out slot is passed as
    // "null".
    EXPECT_EQ(all[1].args, (std::vector<std::string>{ops::inputUtf8(0), "0", "0", "1", "null"}));
    // Out 0 lands in slot 1 as 5 and out 2 lands in slot 3 as 0, so library out k maps to slot k +
    // 1.
    EXPECT_EQ(params.intValue(1), 5);
    EXPECT_EQ(params.intValue(3), 0);
}

}  // namespace
