// The method table as the platform sees it, and the call dispatch: lookup by
// English and Russian name, names handed out in platform buffers, parameter
// counts, default values, return values and calls.
#include "addin_fixture.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using addin_test::ComponentWithMemory;
using addin_test::onlyChangedIn;
using addin_test::writableRanges;
using model::PLong;

// One expected method per row: the index `FindMethod` should answer, the English name (alias 0),
// the Russian name (alias 1) and the count `GetNParams` should answer.
struct Row {
    PLong index;
    std::u16string english;
    std::u16string russian;
    PLong params;
};

// The table is built once on first use. Rows run 0 to 22 in order, so a row's position equals its
// index, and 22 is the last valid index the later tests rely on.
const std::vector<Row>& methodTable() {
    static const std::vector<Row> rows = {
        {0, u"GetVersion", u"ПолучитьНомерВерсии", 0},
        {1, u"GetDescription", u"ПолучитьОписание", 7},
        {2, u"GetLastError", u"ПолучитьОшибку", 1},
        {3, u"GetParameters", u"ПолучитьПараметры", 1},
        {4, u"SetParameter", u"УстановитьПараметр", 2},
        {5, u"Open", u"Подключить", 1},
        {6, u"Close", u"Отключить", 1},
        {7, u"DeviceTest", u"ТестУстройства", 2},
        {8, u"GetAdditionalActions", u"ПолучитьДополнительныеДействия", 1},
        {9, u"DoAdditionalAction", u"ВыполнитьДополнительноеДействие", 1},
        {10, u"GetDataKKT", u"ПолучитьПараметрыККТ", 2},
        {11, u"OperationFN", u"ОперацияФН", 3},
        {12, u"OpenShift", u"ОткрытьСмену", 5},
        {13, u"CloseShift", u"ЗакрытьСмену", 5},
        {14, u"ProcessCheck", u"СформироватьЧек", 7},
        {15, u"ProcessCorrectionCheck", u"СформироватьЧекКоррекции", 6},
        {16, u"PrintTextDocument", u"НапечататьТекстовыйДокумент", 2},
        {17, u"CashInOutcome", u"НапечататьЧекВнесенияВыемки", 3},
        {18, u"GetCurrentStatus", u"ПолучитьТекущееСостояние", 5},
        {19, u"ReportCurrentStatusOfSettlements", u"ОтчетОТекущемСостоянииРасчетов", 3},
        {20, u"OpenCashDrawer", u"ОткрытьДенежныйЯщик", 1},
        {21, u"GetLineLength", u"ПолучитьШиринуСтроки", 2},
        {22, u"PrintXReport", u"НапечататьОтчетБезГашения", 2},
    };
    return rows;
}

// Indices outside the table.
const PLong kOutside[] = {23, 24, -1, -23, 1000, LONG_MAX, LONG_MIN};

// A record filled with a byte that no writer produces, and its bytes.
struct Filled {
    // Every record is filled with `byte` before the snapshot is taken, so `untouched` compares
    // against the filled state. A record the component writes, even only its type, then shows up
    // as changed.
    explicit Filled(size_t count = 1, uint8_t byte = 0xEE) : v(count) {
        for (size_t i = 0; i < count; ++i) v.fill(i, byte);
        before = snapshot();
    }
    // Copies the raw bytes of each record in order, one vector per record.
    std::vector<std::vector<uint8_t>> snapshot() const {
        std::vector<std::vector<uint8_t>> all;
        for (size_t i = 0; i < v.count(); ++i) all.push_back(v.bytes(i));
        return all;
    }
    // True only if every record still holds the bytes taken at construction.
    bool untouched() const { return snapshot() == before; }
    model::Variants v;
    // Bytes of all records as they were right after filling. The comparisons in `untouched` and
    // `onlyChangedIn` are made against this.
    std::vector<std::vector<uint8_t>> before;
};

using Methods = ComponentWithMemory;

// --- Lookup -----------------------------------------------------------------

TEST_F(Methods, TwentyThreeMethods) { EXPECT_EQ(component().GetNMethods(), 23); }

// Also checks that lookup never asks the platform for memory: no allocation request is recorded
// after all 46 lookups.
TEST_F(Methods, FindMethodByEitherName) {
    for (const Row& row : methodTable()) {
        EXPECT_EQ(component().FindMethod(row.english.c_str()), row.index) << row.index;
        EXPECT_EQ(component().FindMethod(row.russian.c_str()), row.index) << row.index;
    }
    EXPECT_TRUE(memory().requests().empty());
}

// Matching is exact and case-sensitive: no prefix match, no trimming of spaces or tabs, no Unicode
// normalisation and no Latin look-alikes. For example, "Open" answers 5 rather than 12, and
// "OpenShiftX" answers -1.
TEST_F(Methods, FindMethodMatchesOnlyTheExactName) {
    struct Case {
        std::u16string name;
        PLong index;
    };
    const Case cases[] = {
        {u"Open", 5},
        {u"OpenShift", 12},
        {u"OpenCashDrawer", 20},
        {u"Close", 6},
        {u"CloseShift", 13},
        {u"ProcessCheck", 14},
        {u"ProcessCorrectionCheck", 15},
        {u"СформироватьЧек", 14},
        {u"СформироватьЧекКоррекции", 15},
        {u"", -1},
        {u"Ope", -1},
        {u"OpenShiftX", -1},
        {u"processcheck", -1},
        {u"PROCESSCHECK", -1},
        {u"getVersion", -1},
        {u" GetVersion", -1},
        {u"GetVersion ", -1},
        {u"\tGetVersion", -1},
        {u"сформироватьчек", -1},
        {u"СФОРМИРОВАТЬЧЕК", -1},
        {u" Подключить", -1},
        {u"Подключить ", -1},
        // "й" as "и" followed by the combining breve: not the stored letter.
        {u"ОткрытьДенежныи\u0306Ящик", -1},
        // Latin "C" and "o" in place of Cyrillic "С" and "о".
        {u"CфopмиpoвaтьЧeк", -1},
        {u"GetVersionПолучитьНомерВерсии", -1},
    };
    // The failure message narrows each UTF-16 unit to a `char`, so only the Latin names print
    // readably.
    for (const Case& c : cases) {
        EXPECT_EQ(component().FindMethod(c.name.c_str()), c.index)
            << std::string(c.name.begin(), c.name.end());
    }
}

TEST_F(Methods, FindMethodStopsAtTheTerminator) {
    // A name followed by more units after its zero is that name.
    const char16_t name[] = {u'O', u'p', u'e', u'n', 0, u'S', u'h', u'i', u'f', u't', 0};
    // The first five units are "Open" and its zero. The answer 5, not 12 for OpenShift, shows the
    // read ends at the first zero unit.
    EXPECT_EQ(component().FindMethod(name), 5);
}

// --- Method names -----------------------------------------------------------

TEST_F(Methods, GetMethodNameHandsOutEveryNameInAPlatformBuffer) {
    // Counts allocation requests so far: each name handed out must cost exactly one request,
    // checked against `requests().size()`.
    size_t n = 0;
    for (const Row& row : methodTable()) {
        for (PLong alias : {PLong(0), PLong(1)}) {
            const std::u16string& expected = alias == 0 ? row.english : row.russian;
            SCOPED_TRACE(std::string(expected.begin(), expected.end()));
            const char16_t* name = component().GetMethodName(row.index, alias);
            ASSERT_NE(name, nullptr);
            // Exactly one new request per call, sized in bytes as (characters + 1) * 2. For
            // example, "GetVersion" has 10 characters, giving 11 units and 22 bytes.
            ASSERT_EQ(memory().requests().size(), n + 1);
            EXPECT_EQ(memory().requests()[n], (expected.size() + 1) * 2);
            // The returned pointer must be the platform's own buffer, not storage kept by the
            // component.
            EXPECT_EQ(name, memory().buffer(n));
            EXPECT_EQ(addin_test::withTerminator(name, expected.size()), expected + u'\0');
            ++n;
        }
    }
}

TEST_F(Methods, GetMethodNameOfTheRussianProcessCheckNeeds32Bytes) {
    const char16_t* name = component().GetMethodName(14, 1);
    ASSERT_NE(name, nullptr);
    // "СформироватьЧек" has 15 characters; with its terminator that is 16 units, and 16 * 2 gives
    // 32 bytes.
    EXPECT_EQ(memory().requests(), std::vector<unsigned long>{32});
    EXPECT_EQ(addin_test::withTerminator(name, 15), std::u16string(u"СформироватьЧек", 16));
}

// A bad index or an alias other than 0 or 1 answers null before any allocation is requested.
TEST_F(Methods, GetMethodNameOutsideTheTableIsNull) {
    for (PLong index : kOutside) {
        EXPECT_EQ(component().GetMethodName(index, 0), nullptr) << index;
        EXPECT_EQ(component().GetMethodName(index, 1), nullptr) << index;
    }
    for (PLong alias : {PLong(2), PLong(-1), PLong(100)}) {
        EXPECT_EQ(component().GetMethodName(0, alias), nullptr) << alias;
        EXPECT_EQ(component().GetMethodName(14, alias), nullptr) << alias;
    }
    EXPECT_TRUE(memory().requests().empty());
}

TEST_F(Methods, GetMethodNameIsNullWhenAllocateRefuses) {
    memory().refuse(true);
    EXPECT_EQ(component().GetMethodName(14, 1), nullptr);
    EXPECT_EQ(component().GetMethodName(0, 0), nullptr);
    // Refusal still shows the requests (32 for the Russian ProcessCheck, 22 for "GetVersion"), so
    // the size is asked for before the null answer. Turning refusal off then works again, so a
    // refused allocation leaves no lasting state.
    EXPECT_EQ(memory().requests(), (std::vector<unsigned long>{32, 22}));
    memory().refuse(false);
    EXPECT_NE(component().GetMethodName(0, 0), nullptr);
}

// --- Parameter counts, defaults, return values -------------------------------

TEST_F(Methods, GetNParams) {
    for (const Row& row : methodTable()) {
        EXPECT_EQ(component().GetNParams(row.index), row.params) << row.index;
    }
    for (PLong index : kOutside) {
        // Any index outside the table reports zero parameters instead of failing.
        EXPECT_EQ(component().GetNParams(index), 0) << index;
    }
}

// For every pair, valid or not, the answer is false, yet the record's type is still set to empty.
// Running with both fill bytes 0xEE and 0x00 shows the result does not depend on what the record
// held.
TEST_F(Methods, GetParamDefValueOnlyMarksTheValueEmpty) {
    const std::pair<PLong, PLong> cases[] = {{0, 0}, {1, 0}, {1, 6}, {14, 3}, {22, 1}, {22, 2},
                                             {23, 0}, {-1, 0}, {5, -1}, {5, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << "/" << c.second);
        for (uint8_t byte : {uint8_t(0xEE), uint8_t(0x00)}) {
            Filled value(1, byte);
            // The record is given an integer type first, so reading `kEmpty` afterwards proves the
            // call wrote the type.
            value.v.setInt(0, 12345);
            const std::vector<uint8_t> before = value.v.bytes(0);
            EXPECT_FALSE(component().GetParamDefValue(c.first, c.second, value.v.data()));
            EXPECT_EQ(value.v.type(0), model::kEmpty);
            // No byte may change outside the ranges `writableRanges(0, false)` allows.
            EXPECT_TRUE(onlyChangedIn(before, value.v.bytes(0), writableRanges(0, false)));
        }
    }
    // Marking a default value never asks for memory.
    EXPECT_TRUE(memory().requests().empty());
}

TEST_F(Methods, HasRetValForEveryMethodOnly) {
    for (const Row& row : methodTable()) {
        EXPECT_TRUE(component().HasRetVal(row.index)) << row.index;
    }
    for (PLong index : kOutside) {
        EXPECT_FALSE(component().HasRetVal(index)) << index;
    }
}

// --- Calls ------------------------------------------------------------------

TEST_F(Methods, CallAsProcAnswersFalseAndTouchesNothing) {
    // Outside indices come first, then every valid index from the table.
    std::vector<PLong> indices(std::begin(kOutside), std::end(kOutside));
    for (const Row& row : methodTable()) indices.push_back(row.index);
    for (PLong index : indices) {
        SCOPED_TRACE(index);
        // A valid index passes its declared count and an outside index passes 1. A count of 0
        // (GetVersion) still gets a one-record array, so `data()` points at real records.
        const PLong count = index >= 0 && index <= 22 ? component().GetNParams(index) : 1;
        Filled params(count > 0 ? static_cast<size_t>(count) : 1);
        // `CallAsProc` answers false for every index and count, writes no record and requests no
        // memory.
        EXPECT_FALSE(component().CallAsProc(index, params.v.data(), count));
        EXPECT_TRUE(params.untouched());
    }
    EXPECT_TRUE(memory().requests().empty());
}

TEST_F(Methods, CallAsFuncOutsideTheTableAnswersFalseAndWritesNothing) {
    for (PLong index : kOutside) {
        SCOPED_TRACE(index);
        for (PLong count : {PLong(0), PLong(1), PLong(7)}) {
            Filled result;
            // Seven records cover the largest count passed, so the component could read any record
            // it is told about.
            Filled params(7);
            EXPECT_FALSE(component().CallAsFunc(index, result.v.data(), params.v.data(), count));
            EXPECT_TRUE(result.untouched());
            EXPECT_TRUE(params.untouched());
        }
    }
    EXPECT_TRUE(memory().requests().empty());
}

TEST_F(Methods, CallAsFuncZeroRunsGetVersion) {
    Filled result;
    // GetVersion takes no parameters, so a null array with count 0 is accepted.
    ASSERT_TRUE(component().CallAsFunc(0, result.v.data(), nullptr, 0));
    EXPECT_EQ(result.v.type(0), model::kText);
    EXPECT_EQ(result.v.textLength(0), 3u);
    // "1.3" is 3 characters plus a terminator: 4 units, so 8 bytes.
    ASSERT_EQ(memory().requests(), std::vector<unsigned long>{8});
    EXPECT_EQ(result.v.textPointer(0), memory().buffer(0));
    // The units of "1.3" and the zero unit in little-endian order, the same text read back at the
    // end.
    const uint8_t units[] = {0x31, 0, 0x2E, 0, 0x33, 0, 0, 0};
    EXPECT_EQ(std::memcmp(memory().buffer(0), units, sizeof units), 0);
    // Only the bytes `writableRanges(sizeof(void*), true)` allows for a text record may differ
    // from the filled state.
    EXPECT_TRUE(onlyChangedIn(result.before[0], result.v.bytes(0), writableRanges(sizeof(void*), true)));
    // The same through the Russian name.
    Filled again;
    // The Russian name resolves to index 0 and runs the same path.
    ASSERT_TRUE(component().CallAsFunc(component().FindMethod(u"ПолучитьНомерВерсии"), again.v.data(), nullptr, 0));
    EXPECT_EQ(again.v.text(0), u"1.3");
}

TEST_F(Methods, GetVersionWithAnyOtherCountAnswersFalse) {
    // Any count but 0 is refused, negative counts included, before anything is written or
    // allocated.
    for (PLong count : {PLong(1), PLong(-1), PLong(2)}) {
        Filled result;
        Filled params;
        EXPECT_FALSE(component().CallAsFunc(0, result.v.data(), params.v.data(), count)) << count;
        EXPECT_TRUE(result.untouched());
        EXPECT_TRUE(params.untouched());
    }
    EXPECT_TRUE(memory().requests().empty());
}

TEST_F(Methods, GetVersionAnswersFalseWhenItsTextCannotBeWritten) {
    // A refused allocation still records the 8-byte request, but the answer is false and the
    // result keeps its filled bytes.
    memory().refuse(true);
    Filled result;
    EXPECT_FALSE(component().CallAsFunc(0, result.v.data(), nullptr, 0));
    EXPECT_TRUE(result.untouched());
    EXPECT_EQ(memory().requests(), std::vector<unsigned long>{8});

    // Setting a null manager answers false, and a GetVersion call after it also answers false with
    // the result left untouched.
    ASSERT_FALSE(component().setMemManager(nullptr));
    Filled withoutManager;
    EXPECT_FALSE(component().CallAsFunc(0, withoutManager.v.data(), nullptr, 0));
    EXPECT_TRUE(withoutManager.untouched());
}

// The writers of the other value kinds, seen through operations that answer
// without the register-manager library (this object never had Init).

TEST_F(Methods, BooleanFalseResultWritesFourZeroBytesAndTheType) {
    // Open without the library: the method value is boolean false.
    Filled result;
    Filled params;
    // Index 5 is Open, called with its one parameter.
    ASSERT_TRUE(component().CallAsFunc(5, result.v.data(), params.v.data(), 1));
    EXPECT_EQ(result.v.type(0), model::kBool);
    const uint8_t zero[4] = {0, 0, 0, 0};
    // A false boolean occupies the first four bytes of the value area, all zero.
    EXPECT_EQ(std::memcmp(result.v.valueBytes(0), zero, 4), 0);
    EXPECT_TRUE(onlyChangedIn(result.before[0], result.v.bytes(0), writableRanges(4, false)));
    // Open's parameter is not written on this path.
    EXPECT_TRUE(params.untouched());
}

TEST_F(Methods, UnsignedResultAndTextOutputWithoutTheLibrary) {
    // GetLastError without the library: 2012 (type 16) and the fixed text.
    Filled result;
    Filled params;
    // Index 2 is GetLastError. Its one parameter receives the error text, while the method value
    // carries the code.
    ASSERT_TRUE(component().CallAsFunc(2, result.v.data(), params.v.data(), 1));
    EXPECT_EQ(result.v.type(0), model::kUI4);
    // The code is written as an unsigned 4-byte value, 2012.
    EXPECT_EQ(result.v.uintValue(0), 2012u);
    EXPECT_TRUE(onlyChangedIn(result.before[0], result.v.bytes(0), writableRanges(4, false)));

    const std::u16string text = u"Не установлен основной драйвер поставщика";
    EXPECT_EQ(params.v.type(0), model::kText);
    EXPECT_EQ(params.v.textLength(0), text.size());
    // The text costs one allocation of (characters + 1) * 2 bytes, with no other requests.
    ASSERT_EQ(memory().requests(), std::vector<unsigned long>{static_cast<unsigned long>((text.size() + 1) * 2)});
    EXPECT_EQ(params.v.textPointer(0), memory().buffer(0));
    EXPECT_EQ(addin_test::withTerminator(params.v.textPointer(0), text.size()), text + u'\0');
    EXPECT_TRUE(onlyChangedIn(params.before[0], params.v.bytes(0), writableRanges(sizeof(void*), true)));
}

TEST_F(Methods, IntegerAndBooleanOutputsOfGetDescription) {
    Filled result;
    Filled params(7);
    // Index 1 is GetDescription, called with all 7 parameters.
    ASSERT_TRUE(component().CallAsFunc(1, result.v.data(), params.v.data(), 7));
    // The method value: boolean true, 01 00 00 00.
    EXPECT_EQ(result.v.type(0), model::kBool);
    const uint8_t one[4] = {1, 0, 0, 0};
    EXPECT_EQ(std::memcmp(result.v.valueBytes(0), one, 4), 0);
    EXPECT_TRUE(onlyChangedIn(result.before[0], result.v.bytes(0), writableRanges(4, false)));
    // Output 4: the integer 2005.
    EXPECT_EQ(params.v.type(3), model::kI4);
    EXPECT_EQ(params.v.intValue(3), 2005);
    EXPECT_TRUE(onlyChangedIn(params.before[3], params.v.bytes(3), writableRanges(4, false)));
    // Output 5: the constant true; output 6: whether the library is loaded.
    EXPECT_EQ(params.v.type(4), model::kBool);
    EXPECT_EQ(std::memcmp(params.v.valueBytes(4), one, 4), 0);
    EXPECT_TRUE(onlyChangedIn(params.before[4], params.v.bytes(4), writableRanges(4, false)));
    EXPECT_EQ(params.v.type(5), model::kBool);
    // Only the type and the written range of output 6 are checked, because its value depends on
    // whether the library is loaded.
    EXPECT_TRUE(onlyChangedIn(params.before[5], params.v.bytes(5), writableRanges(4, false)));
    // Texts: each in its own buffer of (characters + 1) * 2 bytes.
    for (size_t k : {size_t(0), size_t(1), size_t(2), size_t(6)}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(params.v.type(k), model::kText);
        EXPECT_TRUE(onlyChangedIn(params.before[k], params.v.bytes(k), writableRanges(sizeof(void*), true)));
    }
    EXPECT_EQ(params.v.text(2), u"ККТ");
    EXPECT_EQ(params.v.textLength(2), 3u);
    // Every request has an even byte count, consistent with whole UTF-16 units.
    for (size_t i = 0; i < memory().requests().size(); ++i) {
        EXPECT_EQ(memory().requests()[i] % 2, 0u);
    }
}

TEST_F(Methods, TextParameterReadUpToItsFirstZeroUnit) {
    // SetParameter without the library answers true with a false value once
    // both parameters are well formed; its text inputs are read on the way,
    // so a text that lies about its length or is null must still be read
    // safely.
    struct Case {
        const char* what;
        std::u16string text;
        // The length stored in the record, which may differ from the real length of `text`.
        uint32_t declared;
        bool null;
    };
    const Case cases[] = {
        {"length 0, three characters", u"abc", 0, false},
        {"length larger than the text", u"ab", 1000, false},
        {"null text pointer", u"", 0, true},
        {"empty text", u"", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Plain records rather than `Filled`, because the inputs must hold real texts, not fill
        // bytes.
        model::Variants params(2);
        if (c.null) {
            params.setNullText(0);
        } else {
            params.setText(0, c.text, c.declared);
        }
        params.setText(1, u"value");
        Filled result;
        // Index 4 is SetParameter with both parameters. It must answer true in every case, so a
        // wrong length or null pointer never makes the call fail.
        ASSERT_TRUE(component().CallAsFunc(4, result.v.data(), params.data(), 2));
        EXPECT_EQ(result.v.type(0), model::kBool);
        // The first value byte is 0, which means boolean false.
        EXPECT_EQ(result.v.valueBytes(0)[0], 0);
    }
}

}  // namespace
