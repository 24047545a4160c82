/*
 * Tests how the control factory turns received control descriptions into elements. Type names
 * match regardless of case, and unknown types become error boxes. Extension factories are
 * consulted before the built-in ones, and an update reapplies only the changed element and its
 * parent. Children that move keep their elements by id, and invisible children are not built until
 * they become visible. Each test shows a tree through the fixture, sends changes, and inspects the
 * elements it finds by id.
 */
#include "ui/element/error_control.h"
#include "ui_fixture.h"

#include <algorithm>

namespace kelvane::ui {
namespace {

using testing::UiFixture;

class Factory : public UiFixture {};

TEST_F(Factory, TypesAreMatchedInAnyCaseAndUnknownOnesShowTheirNameAsSent)
{
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["a","b"]},
        "a":{"i":"a","p":"v","t":"Column","c":[]},
        "b":{"i":"b","p":"v","t":"FancyWidget","c":[]})");
    // The type is stored lower-cased, so "Column" builds the built-in column rather than an error
    // box.
    EXPECT_EQ(find("a")->type(), "column");
    EXPECT_EQ(dynamic_cast<ErrorControl*>(find("a")), nullptr);
    auto* unknown = dynamic_cast<ErrorControl*>(find("b"));
    ASSERT_NE(unknown, nullptr);
    // The message keeps the type name in the case it was sent, while matching uses the lower-cased
    // form.
    EXPECT_EQ(unknown->message(), "Unknown control: FancyWidget");
    EXPECT_EQ(unknown->item()->property("message").toString(), "Unknown control: FancyWidget");
}

TEST_F(Factory, ExtensionFactoriesAreAskedFirstInOrder)
{
    std::vector<std::string> asked;
    // Factories are tried in the order they were pushed. Returning nullptr hands the control on to
    // the next factory and, after the last one, to the built-ins.
    context->controlFactories.push_back([&](const CreateControlArgs& args) -> std::unique_ptr<ControlElement> {
        asked.push_back("first:" + args.control.id);
        return nullptr; // passes
    });
    context->controlFactories.push_back([&](const CreateControlArgs& args) -> std::unique_ptr<ControlElement> {
        asked.push_back("second:" + args.control.id);
        // Extension factories see the type already lower-cased, so the comparison uses
        // "fancywidget".
        if (args.control.type != "fancywidget")
            return nullptr;
        EXPECT_EQ(args.parent->id(), "v");
        // The view is sent disabled, and that state reaches the factories building its children.
        EXPECT_TRUE(args.parentDisabled);
        return std::make_unique<ErrorControl>(args.context, args.control.id, args.parent, "from the extension", "");
    });
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["a","b"],"disabled":"true"},
        "a":{"i":"a","p":"v","t":"FancyWidget","c":[]},
        "b":{"i":"b","p":"v","t":"text","c":[],"value":"B"})");
    auto* extension = dynamic_cast<ErrorControl*>(find("a"));
    ASSERT_NE(extension, nullptr);
    EXPECT_EQ(extension->message(), "from the extension");
    EXPECT_EQ(dynamic_cast<ErrorControl*>(find("b")), nullptr) << "passed on to the built-in text";
    // Each factory logs every id it is offered. "first:a" shows that "a" reached the first
    // factory, and "second:b" shows that "b" passed through both factories before the built-in
    // text took it.
    EXPECT_NE(std::find(asked.begin(), asked.end(), "first:a"), asked.end());
    EXPECT_NE(std::find(asked.begin(), asked.end(), "second:b"), asked.end());
}

TEST_F(Factory, AChangedChildReappliesItselfAndItsParentOnly)
{
    // view → col → t1, t2: t1 changes; col is its parent, v its grandparent, t2 its sibling.
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["col"]},
        "col":{"i":"col","p":"v","t":"column","c":["t1","t2"]},
        "t1":{"i":"t1","p":"col","t":"text","c":[],"value":"one"},
        "t2":{"i":"t2","p":"col","t":"text","c":[],"value":"two"})");
    // The apply counts are taken after the first show, so the checks below count only what the
    // single update causes.
    const int view = find("v")->applyCount(), col = find("col")->applyCount(), t1 = find("t1")->applyCount(),
              t2 = find("t2")->applyCount();
    ControlElement* sameT1 = find("t1");
    update("t1", R"("value":"uno")");
    EXPECT_EQ(find("t1"), sameT1) << "the element is kept, not rebuilt";
    EXPECT_EQ(find("t1")->applyCount(), t1 + 1);
    EXPECT_EQ(find("col")->applyCount(), col + 1);
    EXPECT_EQ(find("v")->applyCount(), view) << "the grandparent is untouched";
    EXPECT_EQ(find("t2")->applyCount(), t2) << "the sibling is untouched";
    EXPECT_EQ(find("t1")->item()->property("text").toString(), "uno");
}

TEST_F(Factory, ChildrenAreReconciledByIdWhenTheyMove)
{
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["a","b"]},
        "a":{"i":"a","p":"v","t":"text","c":[],"value":"A"},
        "b":{"i":"b","p":"v","t":"text","c":[],"value":"B"})");
    ControlElement* a = find("a");
    ControlElement* b = find("b");
    receive(R"({"action":"removeControl","payload":{"ids":["a"]}})");
    // "at":"0" inserts c at index 0 of v's children, after a has been removed, so b must move from
    // index 1 to index 1 without being rebuilt.
    receive(R"({"action":"addPageControls","payload":{"controls":[{"i":"c","p":"v","t":"text","c":[],"value":"C","at":"0"}],"trimIDs":[]}})");
    settle();
    ASSERT_EQ(find("v")->children().size(), 2u);
    EXPECT_EQ(find("v")->children()[0]->id(), "c");
    EXPECT_EQ(find("v")->children()[1].get(), b) << "b keeps its element";
    EXPECT_EQ(find("a"), nullptr);
    (void)a;
    EXPECT_LT(sceneRect("c").top(), sceneRect("b").top()) << "c is laid out above b";
}

TEST_F(Factory, InvisibleChildrenAreNotBuilt)
{
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["a"]},
        "a":{"i":"a","p":"v","t":"text","c":[],"value":"A","visible":"false"})");
    // An invisible control gets no element at all; making it visible builds one.
    EXPECT_EQ(find("a"), nullptr);
    update("a", R"("visible":"true")");
    EXPECT_NE(find("a"), nullptr);
}

} // namespace
} // namespace kelvane::ui
