// Bound properties: values whose listeners hear every assignment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/BoundProperty.h"

namespace {

TEST(BoundPropertyTest, SettingStoresThenNotifiesWithTheNewValue) {
    BoundInt p;
    std::vector<int> heard;
    // Reading the property inside the listener proves the order: if listeners ran before the
    // store, the first call would still see 0 instead of 3.
    p.Subscribe([&](int v) {
        EXPECT_EQ(p.PropertyValue(), v);
        heard.push_back(v);
    });
    p = 3;
    p.SetPropertyValue(5);
    EXPECT_EQ(heard, (std::vector<int>{3, 5}));
    int read = p;
    EXPECT_EQ(read, 5);
}

// The property starts at 0.5 and is assigned 0.5 twice, so a check that skips unchanged values
// would leave calls at 0 instead of 2.
TEST(BoundPropertyTest, SettingTheSameValueStillNotifies) {
    BoundFloat p(0.5f);
    int calls = 0;
    p.Subscribe([&](float) { ++calls; });
    p = 0.5f;
    p = 0.5f;
    EXPECT_EQ(calls, 2);
}

TEST(BoundPropertyTest, TheInitialValueAndSetValueWithoutCallbacksAreSilent) {
    BoundString p("shop");
    int calls = 0;
    // Subscribing does not replay the current value, so calls stays 0 although "shop" is already
    // stored.
    p.Subscribe([&](const std::string&) { ++calls; });
    EXPECT_EQ(p.PropertyValue(), "shop");
    p.SetValueWithoutCallbacks("menu");
    EXPECT_EQ(p.PropertyValue(), "menu");
    EXPECT_EQ(calls, 0);
}

TEST(BoundPropertyTest, TheTypedFormsStartAtTheirTypesDefault) {
    EXPECT_FALSE(BoundBool().PropertyValue());
    EXPECT_EQ(BoundInt().PropertyValue(), 0);
    EXPECT_EQ(BoundFloat().PropertyValue(), 0.0f);
    EXPECT_EQ(BoundString().PropertyValue(), "");
}

}  // namespace
