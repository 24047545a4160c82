/*
 * Tests of control bindings and the view models built from store state. Each ControlBinding
 * watches one control id and calls its callback when that control's view model changes. The tests
 * drive the store with JSON actions through the StoreFixture's receive and registerWith helpers,
 * then count the callbacks per id. They pin down which controls rebuild after an update, a removal
 * or a new registration, how many evaluations an update costs, and what the static fromState
 * builders return for trees, ancestors, the page platform, routes and control groups.
 */
#include "core/models/bindings.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using testing::StoreFixture;

// Tree page→p→c→g plus p→s. The bindings are created in the order page, p, c, g, s, so bindings[3]
// watches g and bindings[4] watches s.
class Observers : public ::testing::Test, public StoreFixture {
protected:
    void SetUp() override
    {
        // page ─ p ─ c ─ g ; p ─ s
        registerWith(R"("p")", R"("p":{"i":"p","p":"page","t":"column","c":["c","s"]},
            "c":{"i":"c","p":"p","t":"container","c":["g"]},
            "g":{"i":"g","p":"c","t":"text","c":[],"value":"1"},
            "s":{"i":"s","p":"p","t":"text","c":[]})");
        for (const char* id : {"page", "p", "c", "g", "s"})
            bindings.push_back(std::make_unique<ControlBinding>(
                store, id, [this, id = std::string(id)](const ControlViewModel&) { ++rebuilds[id]; }));
    }
    void update(const std::string& id, const std::string& attrs)
    {
        // Builds an updateControlProps action for one control. attrs is a raw JSON fragment of
        // key/value pairs spliced in after the "i" key, so it must not begin with a comma.
        receive(R"({"action":"updateControlProps","payload":{"props":[{"i":")" + id + "\"," + attrs + "}]}}");
    }

    std::vector<std::unique_ptr<ControlBinding>> bindings;
    std::map<std::string, int> rebuilds;
};

TEST_F(Observers, AChangedChildRebuildsItselfAndItsParentOnly)
{
    // A parent rebuilds because its view model holds its children; p and page are not touched.
    update("g", R"("value":"2")");
    EXPECT_EQ(rebuilds, (std::map<std::string, int>{{"c", 1}, {"g", 1}}));
}

TEST_F(Observers, EvaluationsDoNotGrowWithTheTree)
{
    // Resetting first keeps the evaluations from SetUp's registration out of the count.
    store.resetStats();
    update("s", R"("value":"x")");
    EXPECT_EQ(store.stats().evaluations, 2u) << "s and its parent p; nothing else is looked at";
}

TEST_F(Observers, AnEqualRecordDoesNotRebuild)
{
    // "1" is the value g was registered with, so the record compares equal and no callback runs.
    update("g", R"("value":"1")");
    EXPECT_TRUE(rebuilds.empty());
}

TEST_F(Observers, MissingChildIdsAreLeftOut)
{
    // The reducer lets no such list in; a view model given one still copes.
    AppState broken = state();
    // copyWith replaces only the children list. Because state() is copied into broken, the store
    // itself is not changed.
    broken.controls["p"] = state().get("p")->copyWith(std::nullopt, std::vector<std::string>{"c", "s", "missing"});
    auto model = ControlViewModel::fromState(broken, "p");
    ASSERT_TRUE(model);
    ASSERT_EQ(model->children.size(), 2u);
    EXPECT_EQ(model->children[0]->id, "c");
    EXPECT_EQ(model->children[1]->id, "s");
}

TEST_F(Observers, ARemovedControlKeepsItsLastViewAndItsParentRebuilds)
{
    const auto* before = bindings[3]->viewModel()->control.get(); // "g"
    // Removing g changes c's children, so c rebuilds, and p rebuilds as c's parent. g's own
    // binding is not called.
    receive(R"({"action":"removeControl","payload":{"ids":["g"]}})");
    EXPECT_EQ(rebuilds, (std::map<std::string, int>{{"c", 1}, {"p", 1}})) << "c's record changed: c and its parent";
    // The binding still points at the same control record it had before the removal.
    EXPECT_EQ(bindings[3]->viewModel()->control.get(), before);
}

TEST_F(Observers, ANewRegistrationReevaluatesEveryone)
{
    // The new tree drops g and s and gives p only c as a child, so p's record changes.
    registerWith(R"("p")", R"("p":{"i":"p","p":"page","t":"column","c":["c"]},
        "c":{"i":"c","p":"p","t":"container","c":[]})");
    EXPECT_EQ(rebuilds, (std::map<std::string, int>{{"page", 1}, {"p", 1}, {"c", 1}}))
        << "page only through its changed child p; g and s are gone and keep their views";
}

TEST_F(Observers, AnObserverMayDestroyAnotherWhileRebuilding)
{
    // The parent drops its child's element when it rebuilds, in the middle of a notification.
    bindings[1] = std::make_unique<ControlBinding>(store, "p", [this](const ControlViewModel&) { bindings[4].reset(); });
    update("s", R"("value":"x")");
    // The test passes only if the store copes with an observer removed mid-notification.
    EXPECT_FALSE(bindings[4]);
}

TEST(ControlTree, HidesInvisibleControlsAndTheirSubtrees)
{
    StoreFixture f;
    // Both "false" and "False" hide a control. b's child b1 goes with it, even though b1 itself is
    // visible.
    f.registerWith(R"("a","b")", R"("a":{"i":"a","p":"page","t":"column","c":["a1"]},
        "a1":{"i":"a1","p":"a","t":"text","c":[],"visible":"false"},
        "b":{"i":"b","p":"page","t":"column","c":["b1"],"visible":"False"},
        "b1":{"i":"b1","p":"b","t":"text","c":[]})");
    auto tree = ControlTreeViewModel::fromState(f.state(), f.state().get("page"));
    ASSERT_EQ(tree.children.size(), 1u);
    EXPECT_EQ(tree.children[0].control->id, "a");
    EXPECT_TRUE(tree.children[0].children.empty());
}

TEST(ControlAncestor, FindsTheNearestRadioGroup)
{
    StoreFixture f;
    f.registerWith(R"("g")", R"("g":{"i":"g","p":"page","t":"RadioGroup","c":["col"]},
        "col":{"i":"col","p":"g","t":"column","c":["r"]},
        "r":{"i":"r","p":"col","t":"radio","c":[]},
        "lone":{"i":"lone","p":"page","t":"radio","c":[]})");
    // The walk climbs from r through the column to the nearest control of type RadioGroup.
    EXPECT_EQ(ControlAncestorViewModel::fromState(f.state(), "r").ancestor->id, "g");
    // A radio with no group above it, and the page itself, have no ancestor.
    EXPECT_FALSE(ControlAncestorViewModel::fromState(f.state(), "lone").ancestor);
    EXPECT_FALSE(ControlAncestorViewModel::fromState(f.state(), "page").ancestor);
}

TEST(PagePlatform, ReadsThePageAttributeOrFallsBackToTheHost)
{
    struct Case {
        const char* attr;
        TargetPlatform expected;
    };
    // "IOS" in capitals still maps to iOS. "web" and a missing attribute both fall back to
    // hostPlatform().
    for (auto [attr, expected] : {Case{"IOS", TargetPlatform::IOS}, Case{"android", TargetPlatform::Android},
                                  Case{"web", hostPlatform()}, Case{nullptr, hostPlatform()}}) {
        StoreFixture f;
        // The optional "platform" attribute, spliced into the page record's JSON after its "c"
        // list.
        std::string page = attr ? std::string(R"(,"platform":")") + attr + "\"" : "";
        f.receive(R"({"action":"registerWebClient","payload":{"error":"","appInactive":false,"session":{"id":"s",
            "controls":{"page":{"i":"page","p":"","t":"page","c":[])" + page + "}}}}}");
        EXPECT_EQ(pagePlatform(f.state()), expected) << (attr ? attr : "none");
    }
    // The tests are expected to run on a Linux host.
    EXPECT_EQ(hostPlatform(), TargetPlatform::Linux);
}

TEST(PageViewModels, MediaAloneDoesNotCountAsAChange)
{
    StoreFixture f;
    int changes = 0;
    auto binding = withState<PageMediaViewModel>(f.store, [&](const PageMediaViewModel&) { ++changes; });
    PageMediaData media;
    media.padding.top = 24;
    // A change to the media data alone, such as padding, must not call the callback.
    f.store.dispatch(PageMediaChangeAction{media});
    EXPECT_EQ(changes, 0);
    f.store.dispatch(PageBrightnessChangeAction{Brightness::dark});
    f.store.dispatch(PageSizeChangeAction{{10, 10}, std::nullopt});
    // The brightness change and the size change each count once.
    EXPECT_EQ(changes, 2);
}

TEST(PageViewModels, RoutesSplitOffstageFromViews)
{
    StoreFixture f;
    f.registerWith(R"("v1","o","v2","v3")", R"("v1":{"i":"v1","p":"page","t":"view","c":[]},
        "v2":{"i":"v2","p":"page","t":"view","c":[],"visible":"false"},
        "v3":{"i":"v3","p":"page","t":"view","c":[]},
        "o":{"i":"o","p":"page","t":"offstage","c":["sb","hidden"]},
        "sb":{"i":"sb","p":"o","t":"snackbar","c":[]},
        "hidden":{"i":"hidden","p":"o","t":"banner","c":[],"visible":"false"})");
    // Views keep registration order and leave out the hidden v2, so v3 is second. Offstage
    // children also leave out hidden ones.
    auto routes = RoutesViewModel::fromState(f.state());
    ASSERT_EQ(routes.views.size(), 2u);
    EXPECT_EQ(routes.views[1]->id, "v3");
    ASSERT_EQ(routes.offstageControls.size(), 1u);
    EXPECT_EQ(routes.offstageControls[0]->id, "sb");
}

TEST(PageViewModels, ControlsBindingIgnoresStatesWithoutItsIds)
{
    StoreFixture f;
    f.registerWith(R"("a","b")", R"("a":{"i":"a","p":"page","t":"text","c":[]},"b":{"i":"b","p":"page","t":"text","c":[]})");
    int changes = 0;
    // The binding watches only a and b, so changes to them are all it reports.
    auto binding = withControls(f.store, {"a", "b"}, [&](const ControlsViewModel&) { ++changes; });
    f.receive(R"({"action":"updateControlProps","payload":{"props":[{"i":"a","value":"1"}]}})");
    EXPECT_EQ(changes, 1);
    f.receive(R"({"action":"removeControl","payload":{"ids":["b"]}})");
    // Removing b does not call back, and the view model keeps both control views.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(binding->viewModel().controlViews.size(), 2u);
}

} // namespace
} // namespace kelvane
