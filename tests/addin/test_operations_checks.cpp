// Calls that the operations must refuse, and the operations without the
// library: the table of every method, each with its own shape.
#include "test_operations_support.h"

#include <functional>

namespace {

using ops::Method;

// A malformed call of one method: answered false, nothing written, no call.
struct Malformed {
    // Builds a list of calls that every method in ops::allMethods must refuse, and runs each
    // against the add-in with the fake library; it then runs every library method against an
    // add-in without the library. malformedCalls derives the cases from each method's shape
    // string: a wrong parameter count, a missing array, or a wrong type placed by a spoil function
    // at one position whose letter is 'T', 'B' or 'I'. MalformedCall fills the inputs, applies the
    // spoil and snapshots both arrays. It then expects CallAsFunc to return false, leave both
    // arrays as they were, make no library call and request no memory.
    Method method;
    std::string what;
    long count;
    // True passes a null array pointer while count stays at the shape's length.
    bool noArray;
    std::function<void(model::Variants&)> spoil;  // applied after fillInputs
};

// GoogleTest prints a parameter with this, so a failing case shows the method name, then ": " and
// the case description.
void PrintTo(const Malformed& c, std::ostream* os) {
    *os << c.method.name << ": " << c.what;
}

std::vector<Malformed> malformedCalls() {
    std::vector<Malformed> cases;
    for (const Method& m : ops::allMethods()) {
        // The shape has one character per parameter, so its length is the count the method
        // expects. A shape of "TBI" gives count cases of 2, 3 with no array and 4, then 3 + 2 + 2
        // = 7 type cases.
        const long count = static_cast<long>(std::string(m.shape).size());
        // A method with no parameters gets no too-few case, which would need count -1. It also
        // gets no missing-array case, because a null array with count 0 is how such a method is
        // called.
        if (count > 0) {
            cases.push_back({m, "one parameter too few", count - 1, false, nullptr});
            cases.push_back({m, "no parameter array", count, true, nullptr});
        }
        cases.push_back({m, "one parameter too many", count + 1, false, nullptr});
        for (size_t k = 0; k < static_cast<size_t>(count); ++k) {
            const std::string at = " as parameter " + std::to_string(k + 1);
            // Each type case keeps the right count and replaces only position k after the inputs
            // are filled, so one wrong type is tested at a time.
            switch (m.shape[k]) {
            case 'T':
                cases.push_back({m, "an integer" + at, count, false, [k](model::Variants& v) { v.setInt(k, 1); }});
                cases.push_back({m, "an empty value" + at, count, false, [k](model::Variants& v) { v.setEmpty(k); }});
                cases.push_back({m, "a boolean" + at, count, false, [k](model::Variants& v) { v.setBool(k, true); }});
                break;
            case 'B':
                cases.push_back({m, "an integer flag" + at, count, false, [k](model::Variants& v) { v.setInt(k, 1); }});
                cases.push_back({m, "a text flag" + at, count, false, [k](model::Variants& v) { v.setText(k, u"1"); }});
                break;
            case 'I':
                cases.push_back({m, "a real code" + at, count, false, [k](model::Variants& v) { v.setDouble(k, 1.0); }});
                cases.push_back({m, "a text code" + at, count, false, [k](model::Variants& v) { v.setText(k, u"1"); }});
                break;
            // Positions with any other letter get no type case.
            default:
                break;
            }
        }
    }
    return cases;
}

class MalformedCall : public fakelib::AddinWithFake, public ::testing::WithParamInterface<Malformed> {};

TEST_P(MalformedCall, IsAnsweredFalseWithNothingWrittenAndNoLibraryCall) {
    const Malformed& c = GetParam();
    // A count above the method's still describes a real array.
    const size_t extra = c.count > static_cast<long>(std::string(c.method.shape).size()) ? 1 : 0;
    model::Variants used = ops::fillInputs(c.method, extra);
    if (c.spoil) {
        c.spoil(used);
    }
    model::Variants result = ops::sentinelResult();
    // Both arrays are snapshotted before the call so any write, even a partial one, shows up as a
    // difference.
    const auto paramsBefore = ops::snapshot(used);
    const auto resultBefore = ops::snapshot(result);

    EXPECT_FALSE(component().CallAsFunc(c.method.index, result.data(), c.noArray ? nullptr : used.data(), c.count));

    EXPECT_EQ(ops::snapshot(result), resultBefore);
    EXPECT_EQ(ops::snapshot(used), paramsBefore);
    // No library call and no memory request means the refusal happens before either is reached.
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(memory().requests().empty());
}

INSTANTIATE_TEST_SUITE_P(EveryMethod, MalformedCall, ::testing::ValuesIn(malformedCalls()));

class WithoutLibrary : public ops::AddinWithoutLibrary, public ::testing::WithParamInterface<Method> {};

// The method value is false and the outputs keep what the platform passed;
// only the line width is written, as 32.
TEST_P(WithoutLibrary, MethodValueIsFalseAndOutputsStay) {
    const Method& m = GetParam();
    // Without extra, fillInputs gives exactly the shape's count of slots.
    model::Variants params = ops::fillInputs(m);
    model::Variants result = ops::sentinelResult();
    auto expected = ops::snapshot(params);

    ASSERT_TRUE(component().CallAsFunc(m.index, result.data(), params.data(), static_cast<long>(params.count())));

    EXPECT_EQ(result.type(0), model::kBool);
    EXPECT_EQ(result.intValue(0), 0);
    // Method 21 is the one whose call reaches native2_GetLineLength. Even without the library it
    // writes 32 into slot 1, so that slot's expected bytes are replaced before the comparison.
    if (m.index == 21) {
        EXPECT_EQ(params.type(1), model::kI4);
        EXPECT_EQ(params.intValue(1), 32);
        expected[1] = params.bytes(1);
    }
    EXPECT_EQ(ops::snapshot(params), expected);
    EXPECT_TRUE(memory().requests().empty());
    // Calling any method must not leave the library loaded in the process.
    EXPECT_FALSE(fakelib::inProcess());
}

// Each test is named after its method, so a failure points straight at it.
INSTANTIATE_TEST_SUITE_P(EveryLibraryMethod, WithoutLibrary, ::testing::ValuesIn(ops::libraryMethods()),
                         [](const ::testing::TestParamInfo<Method>& info) { return std::string(info.param.name); });

}  // namespace
