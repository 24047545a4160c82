/*
 * Drives the store through StoreFixture. receive feeds raw protocol text to the store,
 * registerWith installs a session tree, and dispatch sends page actions. The tests then read the
 * resulting AppState and the fake session, window and method handlers. TreeActions covers the tree
 * reducer: insertion order, rollback of whole failing actions, removal of full subtrees, and
 * sharing of unchanged records between states. PageActions covers registration and page reporting,
 * Methods covers invokeMethod replies, and the final tests cover cyclic trees and a handler that
 * removes itself.
 */
#include "core/models/view_models.h"
#include "core/store/tree_ops.h"
#include "store_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace kelvane {
namespace {

using testing::SentEvent;
using testing::StoreFixture;

// A snapshot of the whole tree by value, to show that a failed action left it exactly as it was.
std::map<std::string, Control> snapshot(const AppState& state)
{
    std::map<std::string, Control> out;
    for (const auto& [id, record] : state.controls)
        out.emplace(id, *record);
    return out;
}

class TreeActions : public ::testing::Test, public StoreFixture {
protected:
    // registerWith installs a fresh tree, so a test can call SetUp again to start each case over.
    void SetUp() override
    {
        // page ─ col ─ a, b ; a ─ a1 ─ a11
        registerWith(R"("col")", R"("col":{"i":"col","p":"page","t":"column","c":["a","b"]},
            "a":{"i":"a","p":"col","t":"container","c":["a1"],"text":"A"},
            "a1":{"i":"a1","p":"a","t":"text","c":["a11"]},
            "a11":{"i":"a11","p":"a1","t":"text","c":[]},
            "b":{"i":"b","p":"col","t":"text","c":[],"value":"hel"})");
    }
};

// Each case adds n under col at the given position, then removes it, so every case starts from a,
// b. With no at the record is appended.
TEST_F(TreeActions, AddInsertsAtThePositionOrAppends)
{
    struct Case {
        const char* at;
        std::vector<std::string> expected;
    };
    for (const auto& [at, expected] : {Case{"0", {"n", "a", "b"}}, Case{"1", {"a", "n", "b"}}, Case{"2", {"a", "b", "n"}},
                                       Case{nullptr, {"a", "b", "n"}}}) {
        // The at attribute is spliced into the record only when the case gives one.
        std::string atAttr = at ? std::string(R"(,"at":")") + at + "\"" : "";
        receive(R"({"action":"addPageControls","payload":{"controls":[{"i":"n","p":"col","t":"text","c":[])" + atAttr +
                "}],\"trimIDs\":[]}}");
        EXPECT_EQ(children("col"), expected) << (at ? at : "no at");
        receive(R"({"action":"removeControl","payload":{"ids":["n"]}})");
    }
}

// Each message fails as a whole. The causes are an at that is out of range or not numeric, an
// unknown parent, an unknown trimIDs entry, and a remove or clean naming one unknown id among
// known ones. A batch fails in full even though its earlier update succeeded, and a replace fails
// when it would leave a dangling child.
TEST_F(TreeActions, ABadPositionOrAMissingParentLeavesTheStateAsItWas)
{
    const auto before = snapshot(state());
    for (const char* text : {
             R"({"action":"addPageControls","payload":{"controls":[{"i":"n","p":"col","t":"text","c":[],"at":"9"}],"trimIDs":[]}})",
             R"({"action":"addPageControls","payload":{"controls":[{"i":"n","p":"col","t":"text","c":[],"at":"x"}],"trimIDs":[]}})",
             R"({"action":"addPageControls","payload":{"controls":[{"i":"n","p":"nowhere","t":"text","c":[]}],"trimIDs":[]}})",
             R"({"action":"addPageControls","payload":{"controls":[{"i":"n","p":"col","t":"text","c":[]}],"trimIDs":["ghost"]}})",
             R"({"action":"removeControl","payload":{"ids":["b","ghost"]}})",
             R"({"action":"cleanControl","payload":{"ids":["a","ghost"]}})",
             R"({"action":"pageControlsBatch","payload":[
                 {"action":"updateControlProps","payload":{"props":[{"i":"b","value":"changed"}]}},
                 {"action":"removeControl","payload":{"ids":["ghost"]}}]})",
             // "b" sent again under "a1" after "a1" went: "col" would list a record now gone.
             R"({"action":"replacePageControls","payload":{"ids":["a1"],"remove":true,
                 "controls":[{"i":"b","p":"a1","t":"row","c":[]}]}})",
         }) {
        receive(text);
        EXPECT_EQ(snapshot(state()), before) << text;
    }
    // Eight messages give eight failures, so the batch counts once however many entries it has.
    EXPECT_EQ(store.stats().failedActions, 8u);
}

TEST_F(TreeActions, ReAddingAControlReplacesItsAttributesButKeepsItsChildren)
{
    // The re-sent record carries an empty c, yet a keeps a1: the incoming list does not override
    // existing children.
    receive(R"({"action":"addPageControls","payload":{"controls":[{"i":"a","p":"col","t":"container","c":[],"text":"B"}],"trimIDs":[]}})");
    EXPECT_EQ(children("a"), std::vector<std::string>{"a1"});
    EXPECT_EQ(state().get("a")->attrString("text"), "B");
    EXPECT_EQ(children("col"), (std::vector<std::string>{"a", "b"})) << "not linked a second time";
}

// Only records whose parent is the first record's parent, col, are appended to it. x gets x1 from
// its own c, and z is stored but not linked into a.
TEST_F(TreeActions, OnlyRecordsUnderTheBatchsFirstParentAreLinked)
{
    receive(R"({"action":"addPageControls","payload":{"controls":[
        {"i":"x","p":"col","t":"row","c":["x1"]},
        {"i":"x1","p":"x","t":"text","c":[]},
        {"i":"y","p":"col","t":"text","c":[]},
        {"i":"z","p":"a","t":"text","c":[]}],"trimIDs":[]}})");
    EXPECT_EQ(children("col"), (std::vector<std::string>{"a", "b", "x", "y"}));
    EXPECT_EQ(children("x"), std::vector<std::string>{"x1"}) << "from its own \"c\"";
    EXPECT_EQ(children("a"), std::vector<std::string>{"a1"}) << "z hangs under another parent: not linked";
    EXPECT_TRUE(state().get("z"));
}

TEST_F(TreeActions, ARecordSentDeeperAndUnlistedGoesWithItsParent)
{
    // "z" hangs under "a1" without being in its list, and "z1" under "z" (in z's list), and "w"
    // unlisted under "z1": none is reached by a walk of the lists.
    struct Case {
        const char* what;
        const char* message;
        bool aStays;
    };
    const Case cases[] = {
        {"cleaning an ancestor", R"({"action":"cleanControl","payload":{"ids":["a"]}})", true},
        {"removing an ancestor", R"({"action":"removeControl","payload":{"ids":["a"]}})", false},
        {"replacing an ancestor's children", R"({"action":"replacePageControls","payload":{"ids":["a"],"remove":false,"controls":[]}})",
         true},
        {"removing an ancestor in a message that sends it again, under the same parent",
         R"({"action":"addPageControls","payload":{"controls":[{"i":"z","p":"a1","t":"column","c":[]}],"trimIDs":["a"]}})",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp rebuilds the tree, so every case starts from the same records before y and the z,
        // z1, w chain are added.
        SetUp();
        receive(R"({"action":"addPageControls","payload":{"controls":[
            {"i":"y","p":"col","t":"text","c":[]},
            {"i":"z","p":"a1","t":"column","c":["z1"]},
            {"i":"z1","p":"z","t":"column","c":[]},
            {"i":"w","p":"z1","t":"text","c":[]}],"trimIDs":[]}})");
        ASSERT_TRUE(state().get("z"));
        ASSERT_TRUE(state().get("w"));
        // Each action must take a1, a11 and the unlisted z, z1 and w with it, keep y, and leave no
        // fault in the tree.
        receive(c.message);
        for (const char* id : {"a1", "a11", "z", "z1", "w"})
            EXPECT_FALSE(state().get(id)) << id << " left behind";
        EXPECT_EQ(bool(state().get("a")), c.aStays);
        EXPECT_TRUE(state().get("y"));
        // The message dereferences treeFault's result, and gtest evaluates it only when the check
        // fails, which is when a fault exists.
        EXPECT_FALSE(treeFault(state().controls)) << *treeFault(state().controls);
    }
}

TEST_F(TreeActions, RemoveTakesDescendantsAndRunsOnlyItsOwnCallbacks)
{
    std::vector<std::string> ran;
    // The callbacks go onto the live records, so they fire only if the reducer runs them on
    // removal.
    state().get("a")->onRemove.push_back([&] { ran.push_back("a"); });
    state().get("a1")->onRemove.push_back([&] { ran.push_back("a1"); });
    receive(R"({"action":"removeControl","payload":{"ids":["a"]}})");
    // a1 is removed as a descendant, and its callback does not run.
    EXPECT_EQ(ran, std::vector<std::string>{"a"});
    for (const char* id : {"a", "a1", "a11"})
        EXPECT_FALSE(state().get(id)) << id;
    EXPECT_EQ(children("col"), std::vector<std::string>{"b"});
}

TEST_F(TreeActions, CleanKeepsTheControlWithoutChildren)
{
    bool ran = false;
    // Clean drops descendants without firing the callback of the cleaned control.
    state().get("a")->onRemove.push_back([&] { ran = true; });
    receive(R"({"action":"cleanControl","payload":{"ids":["a"]}})");
    ASSERT_TRUE(state().get("a"));
    EXPECT_TRUE(children("a").empty());
    EXPECT_FALSE(state().get("a1"));
    EXPECT_FALSE(state().get("a11"));
    EXPECT_FALSE(ran);
}

TEST_F(TreeActions, ReplaceRemovesOrCleansThenAdds)
{
    // With remove false, a is cleaned and n is added under it.
    receive(R"({"action":"replacePageControls","payload":{"ids":["a"],"remove":false,
        "controls":[{"i":"n","p":"a","t":"text","c":[]}]}})");
    EXPECT_EQ(children("a"), std::vector<std::string>{"n"});
    EXPECT_FALSE(state().get("a1"));
    // With remove true, a goes along with n, and m is appended to col after b.
    receive(R"({"action":"replacePageControls","payload":{"ids":["a"],"remove":true,
        "controls":[{"i":"m","p":"col","t":"text","c":[]}]}})");
    EXPECT_FALSE(state().get("a"));
    EXPECT_FALSE(state().get("n"));
    EXPECT_EQ(children("col"), (std::vector<std::string>{"b", "m"}));
}

TEST_F(TreeActions, UpdateSetsOrRemovesAndIgnoresUnknownIds)
{
    // Empty text and null both delete the attribute. The unknown ghost is skipped without counting
    // as a failure.
    receive(R"({"action":"updateControlProps","payload":{"props":[
        {"i":"a","text":"","color":"red"},{"i":"ghost","text":"x"},{"i":"b","value":null}]}})");
    EXPECT_FALSE(state().get("a")->attrString("text"));
    EXPECT_EQ(state().get("a")->attrString("color"), "red");
    EXPECT_FALSE(state().get("b")->attrString("value"));
    EXPECT_FALSE(state().get("ghost"));
    EXPECT_EQ(store.stats().failedActions, 0u);
}

TEST_F(TreeActions, AppendAddsToTheCurrentText)
{
    // value is appended to its current text, hel plus lo, and the absent key new is simply set.
    receive(R"({"action":"appendControlProps","payload":{"props":[{"i":"b","value":"lo","new":"x"}]}})");
    EXPECT_EQ(state().get("b")->attrString("value"), "hello");
    EXPECT_EQ(state().get("b")->attrString("new"), "x");
}

TEST_F(TreeActions, BatchAppliesEntriesInOrder)
{
    // trimIDs removes b before n is added, the update then finds n, and the clean empties a. The
    // invokeMethod entry is dropped.
    receive(R"({"action":"pageControlsBatch","payload":[
        {"action":"addPageControls","payload":{"controls":[{"i":"n","p":"col","t":"text","c":[]}],"trimIDs":["b"]}},
        {"action":"updateControlProps","payload":{"props":[{"i":"n","value":"1"}]}},
        {"action":"cleanControl","payload":{"ids":["a"]}},
        {"action":"invokeMethod","payload":{"methodId":"1","methodName":"windowToFront","controlId":""}}]})");
    EXPECT_EQ(children("col"), (std::vector<std::string>{"a", "n"}));
    EXPECT_EQ(state().get("n")->attrString("value"), "1");
    EXPECT_TRUE(children("a").empty());
    EXPECT_EQ(window.toFrontCalls, 0) << "only tree entries take effect in a batch";
}

TEST_F(TreeActions, UnchangedRecordsAreSharedBetweenStates)
{
    // Updating b must not copy a's record: both states point to the same one.
    auto before = state().get("a");
    receive(R"({"action":"updateControlProps","payload":{"props":[{"i":"b","value":"x"}]}})");
    EXPECT_EQ(state().get("a").get(), before.get());
}

class PageActions : public ::testing::Test, public StoreFixture {
protected:
    void SetUp() override
    {
        // Every PageActions test starts with window media 800x600, the page loaded from
        // trosk_1.sock, and a page size of 640x480 with no new window media.
        window.media.width = 800;
        window.media.height = 600;
        window.media.maximized = false;
        store.dispatch(PageLoadAction{"trosk_1.sock", "/assets"});
        store.dispatch(PageSizeChangeAction{{640, 480}, std::nullopt});
    }
};

TEST_F(PageActions, TheFirstRouteRegistersAndConnects)
{
    // The first route sends one registration. Sizes appear as text with one decimal, an unknown
    // window top is empty text, and the session connects to the page address.
    store.dispatch(SetPageRouteAction{"/"});
    ASSERT_EQ(session.registrations.size(), 1u);
    const auto& r = session.registrations[0];
    EXPECT_EQ(r.pageName, "trosk_1.sock");
    EXPECT_EQ(r.pageRoute, "/");
    EXPECT_EQ(r.pageWidth, "640.0");
    EXPECT_EQ(r.windowWidth, "800.0");
    EXPECT_EQ(r.windowTop, "");
    EXPECT_EQ(r.platform, "linux");
    EXPECT_EQ(r.platformBrightness, "light");
    EXPECT_EQ(nlohmann::json::parse(r.media)["view_insets"]["left"], 0.0);
    EXPECT_EQ(session.connects, std::vector<std::string>{"trosk_1.sock"});

    // While loading, a later route is only remembered in deepLinkingRoute.
    store.dispatch(SetPageRouteAction{"/b"});
    EXPECT_EQ(session.registrations.size(), 1u) << "only the first route registers";
    EXPECT_TRUE(session.events.empty()) << "still loading: nothing is reported";
    EXPECT_EQ(state().deepLinkingRoute, "/b");
}

TEST_F(PageActions, ASizeChangeBeforeRegistrationSendsNothing)
{
    EXPECT_TRUE(state().isRegistered);
    EXPECT_EQ(state().size, (SizeF{640, 480}));
    EXPECT_TRUE(session.events.empty());
    EXPECT_TRUE(session.props.empty());
}

TEST_F(PageActions, ARouteChangedWhileLoadingIsSentAfterRegistration)
{
    // The route set while loading is sent after registration succeeds, both as a route_change
    // event and as a route prop, and is then cleared.
    store.dispatch(SetPageRouteAction{"/"});
    store.dispatch(SetPageRouteAction{"/deep"});
    registerWith("", "");
    EXPECT_EQ(session.events, (std::vector<SentEvent>{{"page", "route_change", "/deep"}}));
    ASSERT_EQ(session.props.size(), 1u);
    EXPECT_EQ(session.props[0][0].values[0].first, "route");
    EXPECT_EQ(state().deepLinkingRoute, "");
    EXPECT_FALSE(state().isLoading);
}

TEST_F(PageActions, RegisteredPageChangesAreReportedToPython)
{
    // After registration, each page change sends one event and updates the page record.
    // session.props[1] holds the brightness update.
    store.dispatch(SetPageRouteAction{"/"});
    registerWith("", "");
    WindowMediaData media;
    media.width = 1024;
    media.maximized = true;
    store.dispatch(PageSizeChangeAction{{1000, 700}, media});
    store.dispatch(PageBrightnessChangeAction{Brightness::dark});
    store.dispatch(WindowEventAction{"focus", media});
    store.dispatch(SetPageRouteAction{"/x"});

    ASSERT_EQ(session.events.size(), 4u);
    EXPECT_EQ(session.events[0], (SentEvent{"page", "resized", R"({"width":1000.0,"height":700.0})"}));
    EXPECT_EQ(session.events[1], (SentEvent{"page", "platformBrightnessChange", "dark"}));
    EXPECT_EQ(session.events[2], (SentEvent{"page", "window_event", "focus"}));
    EXPECT_EQ(session.events[3], (SentEvent{"page", "route_change", "/x"}));
    EXPECT_EQ(session.props[1][0].values[0], (std::pair<std::string, std::optional<std::string>>{"platformbrightness", "dark"}));

    auto page = state().get("page");
    EXPECT_EQ(page->attrString("width"), "1000.0");
    EXPECT_EQ(page->attrString("windowwidth"), "1024.0");
    EXPECT_EQ(page->attrString("windowheight"), "") << "unknown values become empty texts";
    EXPECT_EQ(page->attrString("windowmaximized"), "true");
    EXPECT_EQ(page->attrString("route"), "/x");
}

TEST_F(PageActions, RegistrationFailureShowsTheErrorAndKeepsTheTree)
{
    // A failed registration sets error, takes isLoading from appInactive, resets the reconnect
    // delay and keeps the existing tree.
    store.dispatch(PageReconnectingAction{400});
    receive(R"({"action":"registerWebClient","payload":{"error":"bad page","appInactive":false}})");
    EXPECT_EQ(state().error, "bad page");
    EXPECT_FALSE(state().isLoading) << "the loading flag comes from appInactive";
    EXPECT_EQ(state().reconnectDelayMs, 0);
    EXPECT_TRUE(state().get("page"));
}

TEST_F(PageActions, SessionAndLifecycleActions)
{
    registerWith("", "");
    // appBecomeActive clears the error and re-registers once, and appBecomeInactive sets loading.
    // A later successful registration resets the reconnect delay and takes the session id from the
    // response.
    receive(R"({"action":"sessionCrashed","payload":{"message":"boom"}})");
    EXPECT_EQ(state().error, "boom");
    receive(R"({"action":"appBecomeActive","payload":{}})");
    EXPECT_EQ(state().error, "");
    EXPECT_EQ(session.reRegistrations, 1);
    receive(R"({"action":"appBecomeInactive","payload":{"message":"bye"}})");
    EXPECT_TRUE(state().isLoading);
    store.dispatch(PageReconnectingAction{500});
    EXPECT_EQ(state().reconnectDelayMs, 500);
    registerWith("", "");
    EXPECT_EQ(state().reconnectDelayMs, 0);
    EXPECT_EQ(state().sessionId, "s1");
}

class Methods : public ::testing::Test, public StoreFixture {
protected:
    // args is raw JSON spliced into the message as it stands, and the method id is always m1.
    void invoke(const std::string& name, const std::string& controlId, const std::string& args = "{}")
    {
        receive(R"({"action":"invokeMethod","payload":{"methodId":"m1","methodName":")" + name +
                R"(","controlId":")" + controlId + R"(","arguments":)" + args + "}}");
    }
    // Needs at least one sent event that carries data.
    nlohmann::json lastResult() { return nlohmann::json::parse(*session.events.back().data); }
};

TEST_F(Methods, AControlWithoutAHandlerGetsNoReply)
{
    // No handler is registered for c1, so nothing is replied.
    invoke("focus", "c1");
    EXPECT_TRUE(session.events.empty());
}

TEST_F(Methods, AControlHandlerRepliesWithItsResultOrError)
{
    session.handlers["c1"] = [](const std::string& name, const MethodArguments& args, MethodReply reply) {
        if (name == "fail")
            reply({std::nullopt, "nope"});
        else if (name == "nothing")
            reply({});
        else
            reply({name + ":" + args.at(0).second, std::nullopt});
    };
    invoke("echo", "c1", R"({"x":"42"})");
    EXPECT_EQ(lastResult(), nlohmann::json::parse(R"({"method_id":"m1","result":"echo:42","error":null})"));
    invoke("nothing", "c1");
    // An empty reply sends the text null as the result, not a JSON null.
    EXPECT_EQ(lastResult()["result"], "null");
    invoke("fail", "c1");
    EXPECT_EQ(lastResult(), nlohmann::json::parse(R"({"method_id":"m1","result":null,"error":"nope"})"));
}

TEST_F(Methods, ClientStorageRoundTrip)
{
    // Results are JSON-encoded text. get returns quoted text, getkeys returns a JSON array as
    // text, and set and containskey return the text true or false. A missing key gives a JSON
    // null.
    invoke("clientStorage:set", "", R"({"key":"app.a","value":"1"})");
    invoke("clientStorage:set", "", R"({"key":"app.b","value":"two"})");
    invoke("clientStorage:set", "", R"({"key":"other","value":"3"})");
    EXPECT_EQ(lastResult()["result"], "true");
    invoke("clientStorage:getkeys", "", R"({"key_prefix":"app."})");
    // getkeys returns only the keys with the given prefix, so other is left out.
    EXPECT_EQ(nlohmann::json::parse(lastResult()["result"].get<std::string>()), nlohmann::json::parse(R"(["app.a","app.b"])"));
    invoke("clientStorage:get", "", R"({"key":"app.b"})");
    EXPECT_EQ(lastResult()["result"], "\"two\"");
    invoke("clientStorage:get", "", R"({"key":"absent"})");
    EXPECT_TRUE(lastResult()["result"].is_null());
    invoke("clientStorage:containskey", "", R"({"key":"other"})");
    EXPECT_EQ(lastResult()["result"], "true");
    invoke("clientStorage:remove", "", R"({"key":"other"})");
    invoke("clientStorage:containskey", "", R"({"key":"other"})");
    EXPECT_EQ(lastResult()["result"], "false");

    const auto sent = session.events.size();
    invoke("clientStorage:get", "");          // no key: fails, nothing sent
    invoke("clientStorage:frobnicate", "");  // unknown: ignored
    EXPECT_EQ(session.events.size(), sent);
}

TEST_F(Methods, PageMethodsReachTheirServices)
{
    invoke("windowToFront", "");
    EXPECT_EQ(window.toFrontCalls, 1);
    EXPECT_TRUE(session.events.empty()) << "windowToFront has no reply";
    invoke("launchUrl", "");  // without "url": nothing happens, nothing is sent
    EXPECT_TRUE(session.events.empty());
}

} // namespace
} // namespace kelvane

namespace kelvane {
namespace {

TEST(CyclicTrees, ARegistrationWithALoopIsRefusedAndTheViewsCopeWithOneAnyway)
{
    testing::StoreFixture f;
    // The first registration gives x no children, and the state is kept to compare against.
    f.registerWith(R"("x")", R"("x":{"i":"x","p":"page","t":"column","c":[]})");
    const auto before = f.state().controls;
    // In the second tree, x and y list each other and y lists itself, so the whole response is
    // rejected and counts as one failed action.
    f.registerWith(R"("x")", R"("x":{"i":"x","p":"page","t":"column","c":["y"]},
        "y":{"i":"y","p":"x","t":"column","c":["x","y"]})");
    EXPECT_EQ(f.state().controls, before) << "the whole response is dropped";
    EXPECT_EQ(f.store.stats().failedActions, 1u);

    // Should a loop reach the state anyway, walking it still ends.
    AppState looped = f.state();
    // The loop is built directly in a copy of the state: x lists y, and y lists x and itself.
    looped.controls["x"] = f.state().get("x")->copyWith(std::nullopt, std::vector<std::string>{"y"});
    looped.controls["y"] = protocol::decodeControl(R"({"i":"y","p":"x","t":"column","c":["x","y"]})");
    // The walk yields y once and neither x nor y again, so ids already seen are not revisited.
    EXPECT_EQ(allDescendantIds(looped.controls, "x"), (std::vector<std::string>{"y"}));
    // The view goes page, x, y, and y's children are cut, so building it ends.
    auto tree = ControlTreeViewModel::fromState(looped, looped.get("page"));
    ASSERT_EQ(tree.children.size(), 1u);
    EXPECT_TRUE(tree.children[0].children[0].children.empty());
}

} // namespace
} // namespace kelvane

namespace kelvane {
namespace {

// The handler erases its own map entry while it runs. The reply must still reach the session, and
// exactly one event is sent.
TEST(MethodHandlers, AHandlerMayUnregisterItselfWhileItRuns)
{
    testing::StoreFixture f;
    f.session.handlers["c1"] = [&f](const std::string&, const MethodArguments&, MethodReply reply) {
        f.session.handlers.erase("c1"); // destroys the registered copy mid-call
        reply({"done", std::nullopt});
    };
    f.receive(R"({"action":"invokeMethod","payload":{"methodId":"m","methodName":"x","controlId":"c1"}})");
    ASSERT_EQ(f.session.events.size(), 1u);
    EXPECT_NE(f.session.events[0].data->find("\"done\""), std::string::npos);
}

} // namespace
} // namespace kelvane
