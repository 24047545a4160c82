/*
 * Tests how a Control record turns its text attributes into typed values and how records compare
 * and copy. controlWith wraps an attribute list in a fresh text control, and each accessor test
 * reads one attribute back and checks what is returned for missing or unreadable text. The record
 * tests show that equality ignores the state map and removal callbacks, and that copyWith replaces
 * only the attributes while keeping the child ids, state and callbacks.
 */
#include "core/control.h"
#include "core/protocol/messages.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvane {
namespace {

ControlPtr controlWith(std::vector<AttributeMap::Entry> attrs)
{
    // A new record on each call, so a test that changes one record cannot affect another.
    auto c = std::make_shared<Control>();
    c->id = "c";
    c->type = "text";
    c->attrs = AttributeMap(std::move(attrs));
    return c;
}

TEST(ControlAccessors, BoolIsTrueOnlyForTheWordTrueInAnyCase)
{
    struct Case {
        const char* text;
        bool expected;
    };
    for (auto [text, expected] : {Case{"True", true}, Case{"TRUE", true}, Case{"true", true}, Case{"1", false},
                                  Case{"yes", false}, Case{"", false}, Case{" true", false}}) {
        // The default passed is the opposite of the expected result, so a match can only come from
        // parsing, never from the fallback.
        EXPECT_EQ(controlWith({{"flag", text}})->attrBool("flag", !expected), expected) << text;
    }
    // With no attribute, the default is returned; with no default either, the optional is empty.
    EXPECT_TRUE(controlWith({})->attrBool("flag", true));
    EXPECT_FALSE(controlWith({})->attrBool("flag").has_value());
}

TEST(ControlAccessors, IntReadsTheWholeTrimmedTextOrGivesTheDefault)
{
    struct Case {
        const char* text;
        long long expected;
    };
    // A 0x prefix is read as hexadecimal, so 0x1F gives 31. Decimals, trailing letters and values
    // too large for long long all fall back to -1.
    for (auto [text, expected] : {Case{"7", 7}, Case{"  7 ", 7}, Case{"-12", -12}, Case{"0x1F", 31}, Case{"12.5", -1},
                                  Case{"abc", -1}, Case{"", -1}, Case{"7a", -1}, Case{"99999999999999999999", -1}}) {
        EXPECT_EQ(controlWith({{"n", text}})->attrInt("n", -1), expected) << text;
    }
}

TEST(ControlAccessors, DoubleReadsInfinityNumbersOrGivesTheDefault)
{
    EXPECT_TRUE(std::isinf(controlWith({{"w", "Inf"}})->attrDouble("w", 0)));
    EXPECT_TRUE(std::isinf(controlWith({{"w", "INF"}})->attrDouble("w", 0)));
    EXPECT_DOUBLE_EQ(controlWith({{"w", "12.5"}})->attrDouble("w", 0), 12.5);
    EXPECT_DOUBLE_EQ(controlWith({{"w", " 3 "}})->attrDouble("w", 0), 3);
    EXPECT_DOUBLE_EQ(controlWith({{"w", "abc"}})->attrDouble("w", -1), -1);
    EXPECT_DOUBLE_EQ(controlWith({})->attrDouble("w", -2), -2);
}

TEST(ControlAccessors, NamesAreLowerCasedBeforeTheLookupButStoredKeysAreNot)
{
    // The keys are stored exactly as given, with their capitals.
    auto c = controlWith({{"bgcolor", "red"}, {"fgColor", "blue"}});
    EXPECT_EQ(c->attrString("bgColor"), "red");
    EXPECT_EQ(c->attrString("BGCOLOR"), "red");
    // The requested name is lower-cased before the lookup, so a stored key that has capitals can
    // never match.
    EXPECT_FALSE(c->attrString("fgColor").has_value()) << "a key sent with capitals is never found";
    EXPECT_EQ(c->attrString("missing", "dflt"), "dflt");
}

TEST(ControlAccessors, TimeAndDateTime)
{
    // With no name given, attrTime reads the "value" attribute.
    EXPECT_EQ(controlWith({{"value", "13:05"}})->attrTime(), (TimeOfDay{13, 5}));
    EXPECT_FALSE(controlWith({})->attrTime().has_value());
    EXPECT_FALSE(controlWith({{"value", "noon"}})->attrTime().has_value());

    auto utc = controlWith({{"d", "2024-05-01T10:20:30.5Z"}})->attrDateTime("d");
    auto shifted = controlWith({{"d", "2024-05-01T12:20:30.5+02:00"}})->attrDateTime("d");
    ASSERT_TRUE(utc && shifted);
    // Both texts name the same instant once the +02:00 offset is applied.
    EXPECT_EQ(utc->instant, shifted->instant);
    EXPECT_TRUE(controlWith({{"d", "2024-05-01"}})->attrDateTime("d").has_value());
    // February 30 is rejected even though the text has the right shape.
    EXPECT_FALSE(controlWith({{"d", "2024-02-30"}})->attrDateTime("d").has_value());
    EXPECT_FALSE(controlWith({{"d", "yesterday"}})->attrDateTime("d").has_value());
}

TEST(ControlRecord, EqualityIgnoresStateAndRemovalCallbacks)
{
    auto a = controlWith({{"x", "1"}});
    auto b = controlWith({{"x", "1"}});
    b->state["scroll"] = 12;
    b->onRemove.push_back([] {});
    // Equal even though only b has state and a removal callback.
    EXPECT_EQ(*a, *b);
    EXPECT_FALSE(*a == *controlWith({{"x", "2"}}));
}

TEST(ControlRecord, CopyWithNewAttrsKeepsChildrenStateAndCallbacks)
{
    auto original = controlWith({{"x", "1"}});
    // childIds cannot be set through a ControlPtr, so it is cast to a non-const record for that;
    // onRemove and state are written directly.
    auto mutableOriginal = std::const_pointer_cast<Control>(original);
    mutableOriginal->childIds = {"a", "b"};
    int removed = 0;
    original->onRemove.push_back([&] { ++removed; });
    original->state["k"] = std::string("v");

    auto copy = original->copyWith(AttributeMap(std::vector<AttributeMap::Entry>{{"x", "2"}}));
    EXPECT_EQ(copy->childIds, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(*copy->attrString("x"), "2");
    EXPECT_EQ(*original->attrString("x"), "1") << "the old record is untouched";
    ASSERT_EQ(copy->onRemove.size(), 1u);
    // Calling the copy's callback increments the counter captured by the original, so it is the
    // same callable.
    copy->onRemove.front()();
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(std::any_cast<std::string>(copy->state.at("k")), "v");
}

TEST(ControlRecord, NonVisualKinds)
{
    for (const char* type : {"banner", "clipboard", "filepicker", "hapticfeedback", "shakedetector", "snackbar"}) {
        auto c = controlWith({});
        std::const_pointer_cast<Control>(c)->type = type;
        EXPECT_TRUE(c->isNonVisual()) << type;
    }
    // A plain "text" control is visual.
    EXPECT_FALSE(controlWith({})->isNonVisual());
}

} // namespace
} // namespace kelvane
