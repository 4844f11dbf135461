// The component as the platform meets it besides its methods: the exports,
// the object's life, the two service objects, the extension name, the empty
// property set and the locale.
#include "addin_fixture.h"

#include <clocale>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using addin_test::AddinLoaded;
using addin_test::ComponentWithMemory;

// --- Exports ---------------------------------------------------------------

TEST_F(AddinLoaded, ExportsTheThreeEntryPointsOfEveryBuild) {
    // These three exports exist in each build; SetPlatformCapabilities depends on the platform.
    for (const char* name : {"GetClassNames", "GetClassObject", "DestroyObject"}) {
        EXPECT_TRUE(addin().hasExport(name)) << name;
    }
}

#if defined(_WIN32)
TEST_F(AddinLoaded, WindowsBuildDoesNotExportSetPlatformCapabilities) {
    EXPECT_FALSE(addin().hasExport("SetPlatformCapabilities"));
}
#else
TEST_F(AddinLoaded, SetPlatformCapabilitiesAnswersOneForAnyValue) {
    ASSERT_TRUE(addin().hasExport("SetPlatformCapabilities"));
    // The values include 0, negative and INT_MAX, so the answer cannot depend on the capability
    // passed.
    for (int capability : {0, 1, 2, 3, -1, 0x7fffffff}) {
        EXPECT_EQ(addin().SetPlatformCapabilities(capability), 1) << capability;
    }
}
#endif

TEST_F(AddinLoaded, ClassNamesAreOneBufferHoldingTheClassName) {
    const char16_t* first = addin().GetClassNames();
    ASSERT_NE(first, nullptr);
    // withTerminator takes 11 characters plus the one after them, so the comparison with 12
    // characters also checks the terminator.
    EXPECT_EQ(addin_test::withTerminator(first, 11), std::u16string(u"CAddInrovan", 12));
    // A second call answers the same pointer; the names buffer is made once and kept.
    EXPECT_EQ(addin().GetClassNames(), first);
    // Creating and destroying objects does not replace it.
    void* object = nullptr;
    ASSERT_NE(addin().GetClassObject(first, &object), 0);
    ASSERT_EQ(addin().DestroyObject(&object), 0);
    EXPECT_EQ(addin().GetClassNames(), first);
}

TEST_F(AddinLoaded, GetClassObjectMakesANewObjectAndAnswersItsAddress) {
    void* a = nullptr;
    void* b = nullptr;
    model::PLong ra = addin().GetClassObject(u"CAddInrovan", &a);
    model::PLong rb = addin().GetClassObject(u"CAddInrovan", &b);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // The address converted to the platform's long: on Windows x64 its low
    // 32 bits.
    EXPECT_EQ(ra, static_cast<model::PLong>(reinterpret_cast<uintptr_t>(a)));
    EXPECT_EQ(rb, static_cast<model::PLong>(reinterpret_cast<uintptr_t>(b)));
    EXPECT_EQ(addin().DestroyObject(&a), 0);
    EXPECT_EQ(addin().DestroyObject(&b), 0);
}

// Any class name, including an empty one and a different case, still gives a working object.
TEST_F(AddinLoaded, GetClassObjectDoesNotExamineTheClassName) {
    for (const char16_t* name : {u"", u"Other", u"caddinrovan"}) {
        void* object = nullptr;
        EXPECT_NE(addin().GetClassObject(name, &object), 0);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(model::Component(object).GetInfo(), 100);
        EXPECT_EQ(addin().DestroyObject(&object), 0);
    }
}

// GetClassObject answers 0 and writes nothing when the pointer it is given is already non-null,
// whether or not the add-in made it.
TEST_F(AddinLoaded, GetClassObjectIntoAnOccupiedPointerMakesNothing) {
    void* object = nullptr;
    ASSERT_NE(addin().GetClassObject(u"CAddInrovan", &object), 0);
    void* const held = object;
    EXPECT_EQ(addin().GetClassObject(u"CAddInrovan", &object), 0);
    EXPECT_EQ(object, held);
    // A pointer the add-in never made is not touched either.
    int notAnObject = 0;
    void* foreign = &notAnObject;
    EXPECT_EQ(addin().GetClassObject(u"CAddInrovan", &foreign), 0);
    EXPECT_EQ(foreign, &notAnObject);
    EXPECT_EQ(addin().DestroyObject(&object), 0);
}

// The first DestroyObject answers 0 and nulls the pointer. A second call on that null pointer
// answers -1 and leaves it null.
TEST_F(AddinLoaded, DestroyObjectTwice) {
    void* object = nullptr;
    ASSERT_NE(addin().GetClassObject(u"CAddInrovan", &object), 0);
    EXPECT_EQ(addin().DestroyObject(&object), 0);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(addin().DestroyObject(&object), -1);
    EXPECT_EQ(object, nullptr);
}

// A memory manager set on one object does not serve another, and destroying a leaves b usable.
TEST_F(AddinLoaded, ObjectsAreIndependent) {
    model::MemoryManager memory;
    void* a = nullptr;
    void* b = nullptr;
    ASSERT_NE(addin().GetClassObject(u"CAddInrovan", &a), 0);
    ASSERT_NE(addin().GetClassObject(u"CAddInrovan", &b), 0);
    ASSERT_TRUE(model::Component(a).setMemManager(memory.object()));
    // b has no memory manager of its own.
    char16_t* name = nullptr;
    // Without a memory manager of its own, b cannot hand out its name and leaves the pointer null.
    EXPECT_FALSE(model::Component(b).RegisterExtensionAs(&name));
    EXPECT_EQ(name, nullptr);
    ASSERT_EQ(addin().DestroyObject(&a), 0);
    EXPECT_EQ(model::Component(b).GetNMethods(), 23);
    EXPECT_EQ(addin().DestroyObject(&b), 0);
    EXPECT_EQ(memory.unexpectedCalls(), 0u);
}

// --- Init, setMemManager, GetInfo, Done -------------------------------------

// A fresh object with nothing handed to it.
class FreshComponent : public AddinLoaded {
protected:
    void SetUp() override {
        AddinLoaded::SetUp();
        // Returns early when the add-in failed to load, so no object is made through it.
        if (HasFatalFailure()) return;
        ASSERT_NE(addin().GetClassObject(u"CAddInrovan", &object_), 0);
        component_ = std::make_unique<model::Component>(object_);
    }
    void TearDown() override {
        // Nothing to clean when SetUp stopped before making the object.
        if (!object_) return;
        // Done before DestroyObject, as the platform does, whatever the test handed to the
        // component.
        component_->Done();
        EXPECT_EQ(addin().DestroyObject(&object_), 0);
        // The platform's objects are never released, and the component
        // posts nothing on its own.
        EXPECT_EQ(memory_.unexpectedCalls(), 0u);
        EXPECT_EQ(connection_.unexpectedCalls(), 0u);
        EXPECT_TRUE(connection_.posted().empty());
    }
    model::Component& component() { return *component_; }

    model::MemoryManager memory_;
    model::Connection connection_;

private:
    void* object_ = nullptr;
    std::unique_ptr<model::Component> component_;
};

// Init answers only whether a connection was given, on any call and in any order.
TEST_F(FreshComponent, InitAnswersWhetherTheConnectionIsPresent) {
    EXPECT_FALSE(component().Init(nullptr));
    EXPECT_TRUE(component().Init(connection_.object()));
    // Every call is answered the same way, loaded library or not.
    EXPECT_TRUE(component().Init(connection_.object()));
    EXPECT_FALSE(component().Init(nullptr));
}

TEST_F(FreshComponent, GetInfoAnswers100) {
    EXPECT_EQ(component().GetInfo(), 100);
    ASSERT_TRUE(component().Init(connection_.object()));
    EXPECT_EQ(component().GetInfo(), 100);
}

// Without a memory manager no text can be handed out: name keeps its sentinel, GetMethodName
// answers null and no buffer is ever requested.
TEST_F(FreshComponent, NoTextWithoutAMemoryManager) {
    EXPECT_FALSE(component().setMemManager(nullptr));
    char16_t sentinel = 0;
    char16_t* name = &sentinel;
    EXPECT_FALSE(component().RegisterExtensionAs(&name));
    EXPECT_EQ(name, &sentinel);
    EXPECT_EQ(component().GetMethodName(0, 0), nullptr);
    EXPECT_TRUE(memory_.requests().empty());
}

// Setting null drops the earlier manager; text requests fail and never reach it.
TEST_F(FreshComponent, NullMemoryManagerReplacesTheOneSetBefore) {
    ASSERT_TRUE(component().setMemManager(memory_.object()));
    EXPECT_FALSE(component().setMemManager(nullptr));
    char16_t* name = nullptr;
    EXPECT_FALSE(component().RegisterExtensionAs(&name));
    EXPECT_EQ(component().GetMethodName(0, 0), nullptr);
    EXPECT_TRUE(memory_.requests().empty());
}

TEST_F(FreshComponent, InitAndSetMemManagerInEitherOrder) {
    for (bool memoryFirst : {true, false}) {
        SCOPED_TRACE(memoryFirst ? "memory manager first" : "connection first");
        void* object = nullptr;
        ASSERT_NE(addin().GetClassObject(u"CAddInrovan", &object), 0);
        model::Component c(object);
        model::MemoryManager memory;
        if (memoryFirst) {
            EXPECT_TRUE(c.setMemManager(memory.object()));
        }
        EXPECT_TRUE(c.Init(connection_.object()));
        if (!memoryFirst) {
            EXPECT_TRUE(c.setMemManager(memory.object()));
        }
        char16_t* name = nullptr;
        EXPECT_TRUE(c.RegisterExtensionAs(&name));
        // The extension name must be complete, terminator included, whichever of the two was set
        // first.
        EXPECT_EQ(addin_test::withTerminator(name, 12), std::u16string(u"QM_KKT_1CInt", 13));
        c.Done();
        EXPECT_EQ(addin().DestroyObject(&object), 0);
        EXPECT_EQ(memory.unexpectedCalls(), 0u);
    }
}

// --- RegisterExtensionAs ----------------------------------------------------

TEST_F(ComponentWithMemory, RegisterExtensionAsHandsOverThePlatformBuffer) {
    char16_t* name = nullptr;
    ASSERT_TRUE(component().RegisterExtensionAs(&name));
    // One request of 26 bytes: 12 characters plus the terminator, at two bytes each.
    ASSERT_EQ(memory().requests(), std::vector<unsigned long>{26});
    // The name is the platform's own buffer, not a copy.
    EXPECT_EQ(name, memory().buffer(0));
    EXPECT_EQ(addin_test::withTerminator(name, 12), std::u16string(u"QM_KKT_1CInt", 13));
}

// A refused allocation leaves the name pointer as it was and no buffer alive; the single request
// is still made.
TEST_F(ComponentWithMemory, RegisterExtensionAsAnswersFalseWhenRefused) {
    memory().refuse(true);
    char16_t sentinel = 0;
    char16_t* name = &sentinel;
    EXPECT_FALSE(component().RegisterExtensionAs(&name));
    EXPECT_EQ(name, &sentinel);
    EXPECT_EQ(memory().requests(), std::vector<unsigned long>{26});
    EXPECT_EQ(memory().liveBuffers(), 0u);
}

// --- Properties: there are none ---------------------------------------------

TEST_F(ComponentWithMemory, HasNoProperties) {
    EXPECT_EQ(component().GetNProps(), 0);
    // A null name is among the inputs, so FindProp must cope with it and answer -1.
    for (const char16_t* name : {u"", u"GetVersion", u"Version", u"Свойство", static_cast<const char16_t*>(nullptr)}) {
        EXPECT_EQ(component().FindProp(name), -1);
    }
    // The indices cover the first index, a middle one, the upper end of the method count and a
    // negative value; none may match a property.
    const model::PLong indices[] = {0, 1, 22, -1};
    for (model::PLong prop : indices) {
        SCOPED_TRACE(prop);
        for (model::PLong alias : {model::PLong(0), model::PLong(1)}) {
            EXPECT_EQ(component().GetPropName(prop, alias), nullptr);
        }
        EXPECT_FALSE(component().IsPropReadable(prop));
        EXPECT_FALSE(component().IsPropWritable(prop));

        model::Variants value(1);
        // A filled pattern shows any write GetPropVal makes to the variant, and the set value
        // shows any write SetPropVal makes to its input.
        value.fill(0, 0x5A);
        const std::vector<uint8_t> before = value.bytes(0);
        EXPECT_FALSE(component().GetPropVal(prop, value.data()));
        EXPECT_EQ(value.bytes(0), before);
        value.setInt(0, 7);
        const std::vector<uint8_t> set = value.bytes(0);
        EXPECT_FALSE(component().SetPropVal(prop, value.data()));
        EXPECT_EQ(value.bytes(0), set);
    }
    EXPECT_TRUE(memory().requests().empty());
}

// --- SetLocale ---------------------------------------------------------------

// Each test starts and ends in the C locale.
class Locale : public ComponentWithMemory {
protected:
    // The C locale is set before the component is made, so the component starts from it too.
    void SetUp() override {
        ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
        ComponentWithMemory::SetUp();
    }
    void TearDown() override {
        ComponentWithMemory::TearDown();
        std::setlocale(LC_ALL, "C");
    }
    // setlocale with null only queries. For LC_ALL it answers the combined name, which equals the
    // single name when all categories agree.
    static std::string current(int category = LC_ALL) {
        const char* name = std::setlocale(category, nullptr);
        return name ? name : "";
    }
    // The first of the candidates that the C library knows, with the name
    // it reports for it; empty if none.
    static std::pair<std::u16string, std::string> knownLocale() {
#if defined(_WIN32)
        // The names are ASCII, so the character-by-character narrowing to char keeps them intact.
        const std::u16string candidates[] = {u"Russian_Russia.1251", u"English_United States.1252", u"German"};
#else
        const std::u16string candidates[] = {u"ru_RU.UTF-8", u"C.UTF-8", u"en_US.UTF-8"};
#endif
        for (const std::u16string& name : candidates) {
            const std::string narrow(name.begin(), name.end());
            const char* reported = std::setlocale(LC_ALL, narrow.c_str());
            if (reported) {
                std::string result = reported;
                // Each successful probe is undone at once. A candidate that reports "C" would
                // prove nothing and is skipped.
                std::setlocale(LC_ALL, "C");
                if (result != "C") return {name, result};
            }
        }
        return {};
    }
};

// SetLocale must apply the name to every category. Resetting afterwards and calling the component
// again shows that it does not reapply the locale.
TEST_F(Locale, AppliesAKnownLocaleToEveryCategory) {
    const auto known = knownLocale();
    // Skips rather than fails on systems where none of the candidate locales is installed.
    if (known.first.empty()) GTEST_SKIP() << "the C library knows none of the candidate locales";
    ASSERT_EQ(current(), "C");
    component().SetLocale(known.first.c_str());
    EXPECT_EQ(current(), known.second);
    for (int category : {LC_CTYPE, LC_NUMERIC, LC_TIME, LC_COLLATE, LC_MONETARY}) {
        EXPECT_EQ(current(category), known.second) << category;
    }
    // Nothing of it is kept in the object: the process's locale changed back
    // stays changed back.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(component().GetNMethods(), 23);
    EXPECT_EQ(current(), "C");
    EXPECT_TRUE(memory().requests().empty());
}

TEST_F(Locale, UnknownNameLeavesTheLocale) {
    // Unknown names, including one with a non-ASCII character appended, must leave the C locale in
    // place.
    for (const char16_t* name : {u"xx_NOWHERE.UTF-8", u"Локаль", u"ru_RU.UTF-8\u0416"}) {
        component().SetLocale(name);
        EXPECT_EQ(current(), "C");
    }
}

}  // namespace
