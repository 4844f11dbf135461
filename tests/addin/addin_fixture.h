// The add-in loaded through the platform model with one object of it, for
// the tests of the component's own operations.
#pragma once

#include "platform_model.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace addin_test {

// The add-in's library, loaded once per test.
class AddinLoaded : public ::testing::Test {
protected:
    void SetUp() override {
        addin_ = std::make_unique<model::AddinLibrary>(model::addinPath());
        ASSERT_TRUE(addin_->loaded()) << model::addinPath();
    }
    model::AddinLibrary& addin() { return *addin_; }

private:
    std::unique_ptr<model::AddinLibrary> addin_;
};

// One object with the memory manager set and nothing else: no Init, so the
// register-manager library is never loaded and every answer is the one
// without it. TearDown destroys the object and checks that the add-in never
// released the platform's memory manager.
class ComponentWithMemory : public AddinLoaded {
protected:
    void SetUp() override {
        AddinLoaded::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NE(addin().GetClassObject(u"CAddInrovan", &object_), 0);
        ASSERT_NE(object_, nullptr);
        component_ = std::make_unique<model::Component>(object_);
        ASSERT_TRUE(component_->setMemManager(memory_.object()));
    }
    void TearDown() override {
        if (object_) {
            EXPECT_EQ(addin().DestroyObject(&object_), 0);
        }
        EXPECT_EQ(memory_.unexpectedCalls(), 0u);
    }
    model::Component& component() { return *component_; }
    model::MemoryManager& memory() { return memory_; }

private:
    model::MemoryManager memory_;
    void* object_ = nullptr;
    std::unique_ptr<model::Component> component_;
};

// The byte ranges of a record that an operation may change: the value area
// up to `valueBytes`, the type code, and for a text its length.
inline std::vector<std::pair<size_t, size_t>> writableRanges(size_t valueBytes, bool text) {
    const model::VariantLayout layout = model::variantLayout();
    std::vector<std::pair<size_t, size_t>> ranges = {{0, valueBytes}, {layout.typeOffset, layout.typeOffset + 2}};
    if (text) ranges.push_back({layout.lengthOffset, layout.lengthOffset + 4});
    return ranges;
}

// Checks that `after` differs from `before` only inside `ranges`.
inline ::testing::AssertionResult onlyChangedIn(const std::vector<uint8_t>& before,
                                                const std::vector<uint8_t>& after,
                                                const std::vector<std::pair<size_t, size_t>>& ranges) {
    if (before.size() != after.size()) return ::testing::AssertionFailure() << "record sizes differ";
    for (size_t i = 0; i < before.size(); ++i) {
        bool allowed = false;
        for (const auto& r : ranges) allowed = allowed || (i >= r.first && i < r.second);
        if (!allowed && before[i] != after[i]) {
            return ::testing::AssertionFailure() << "byte " << i << " changed from " << int(before[i]) << " to "
                                                 << int(after[i]);
        }
    }
    return ::testing::AssertionSuccess();
}

// A platform text as its units up to and with the terminator.
inline std::u16string withTerminator(const char16_t* text, size_t units) {
    return text ? std::u16string(text, units + 1) : std::u16string();
}

}  // namespace addin_test
