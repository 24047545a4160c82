/*
 * Exercises the protocol layer in both directions. decodeMessage turns JSON text into an
 * IncomingMessage variant, with the alternative chosen by the action name, and throws DecodeError
 * for any shape it does not expect. The encode functions build outgoing JSON text, whose key order
 * and values are checked exactly. webPageName derives a page name from a connection address.
 */
#include "core/protocol/messages.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace kelvane::protocol {
namespace {

TEST(MessageDecoding, RemoveControlNamesTheIds)
{
    auto message = decodeMessage(R"({"action":"removeControl","payload":{"ids":["_3"]}})");
    // get_if yields null when a different alternative was decoded, so the assert catches a wrong
    // mapping from action to payload.
    auto* removal = std::get_if<RemoveControlPayload>(&message);
    ASSERT_NE(removal, nullptr);
    EXPECT_EQ(removal->ids, std::vector<std::string>{"_3"});
}

// i, p, t, n and c fill the record's fields, while other keys such as text and at stay as text
// attributes. The type is lower-cased, and a null name is absent.
TEST(MessageDecoding, ControlRecordsKeepAttributesAndLowerCaseTheType)
{
    auto message = decodeMessage(R"({"action":"addPageControls","payload":{"controls":[
        {"i":"_1","p":"page","t":"ElevatedButton","n":null,"c":["_2"],"text":"Hi","at":"0"}],"trimIDs":["x"]}})");
    auto& add = std::get<AddPageControlsPayload>(message);
    ASSERT_EQ(add.controls.size(), 1u);
    const Control& c = *add.controls[0];
    EXPECT_EQ(c.id, "_1");
    EXPECT_EQ(c.pid, "page");
    EXPECT_EQ(c.type, "elevatedbutton");
    EXPECT_FALSE(c.name.has_value());
    EXPECT_EQ(c.childIds, std::vector<std::string>{"_2"});
    EXPECT_EQ(c.attrString("text"), "Hi");
    EXPECT_EQ(c.attrString("at"), "0");
    EXPECT_EQ(add.trimIds, std::vector<std::string>{"x"});
}

// An entry whose action has no effect inside a batch is dropped without its payload being checked.
// An unknown action name or a bad tree entry still throws, as the malformed cases show.
TEST(MessageDecoding, BatchCarriesAnArrayAndSkipsEntriesWithoutEffect)
{
    auto message = decodeMessage(R"({"action":"pageControlsBatch","payload":[
        {"action":"updateControlProps","payload":{"props":[{"i":"a","text":"x"}]}},
        {"action":"sessionCrashed","payload":"not even an object"},
        {"action":"removeControl","payload":{"ids":["b"]}}]})");
    auto& batch = std::get<PageControlsBatchPayload>(message);
    ASSERT_EQ(batch.entries.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<UpdateControlPropsPayload>(batch.entries[0]));
    EXPECT_TRUE(std::holds_alternative<RemoveControlPayload>(batch.entries[1]));
}

TEST(MessageDecoding, InvokeMethodWithoutArgumentsHasNone)
{
    // An absent arguments key and an explicit null both give empty arguments.
    for (const char* args : {"", R"(,"arguments":null)"}) {
        auto text = std::string(R"({"action":"invokeMethod","payload":{"methodId":"1","methodName":"m","controlId":"c")") +
                    args + "}}";
        const auto message = std::make_unique<IncomingMessage>(decodeMessage(text));
        const auto& invoke = std::get<InvokeMethodPayload>(*message);
        EXPECT_TRUE(invoke.arguments.empty()) << text;
    }
}

// failed() depends on the error text being non-empty. appInactive is read as a separate flag.
TEST(MessageDecoding, RegistrationSucceedsOnlyWithoutAnErrorText)
{
    auto ok = std::get<RegisterWebClientResponse>(decodeMessage(
        R"({"action":"registerWebClient","payload":{"error":"","appInactive":false,
            "session":{"id":"s1","controls":{"page":{"i":"page","p":"","t":"page","c":[]}}}}})"));
    EXPECT_FALSE(ok.failed());
    ASSERT_TRUE(ok.session);
    EXPECT_EQ(ok.session->id, "s1");
    EXPECT_TRUE(ok.session->controls.contains("page"));

    auto failed = std::get<RegisterWebClientResponse>(decodeMessage(
        R"({"action":"registerWebClient","payload":{"error":"x","appInactive":true,
            "session":{"id":"s1","controls":{}}}})"));
    EXPECT_TRUE(failed.failed());
    EXPECT_TRUE(failed.appInactive);
}

TEST(MessageDecoding, MalformedMessagesFailToDecode)
{
    // Each case breaks one rule: empty or non-JSON text, a top-level array, an unknown or absent
    // action, a missing payload, wrong value types, a missing c or i, a missing trimIDs, a
    // non-boolean remove, a missing session or appInactive, a non-text attribute or argument, a
    // non-array batch, and batch entries that are invalid themselves.
    const char* cases[] = {
        "",
        "not json",
        "[1,2]",
        R"({"action":"noSuchAction","payload":{}})",
        R"({"payload":{}})",
        R"({"action":"removeControl"})",
        R"({"action":"removeControl","payload":{"ids":"_3"}})",
        R"({"action":"removeControl","payload":{"ids":[3]}})",
        R"({"action":"addPageControls","payload":{"controls":[{"i":"a","p":"page","t":"text","c":[],"size":12}],"trimIDs":[]}})",
        R"({"action":"addPageControls","payload":{"controls":[{"i":"a","p":"page","t":"text"}],"trimIDs":[]}})",
        R"({"action":"addPageControls","payload":{"controls":[{"p":"page","t":"text","c":[]}],"trimIDs":[]}})",
        R"({"action":"addPageControls","payload":{"controls":[]}})",
        R"({"action":"replacePageControls","payload":{"ids":[],"controls":[],"remove":"yes"}})",
        R"({"action":"registerWebClient","payload":{"error":"","appInactive":false}})",
        R"({"action":"registerWebClient","payload":{"error":"","session":{"id":"s","controls":{}}}})",
        R"({"action":"updateControlProps","payload":{"props":[{"i":"a","text":5}]}})",
        R"({"action":"sessionCrashed","payload":{}})",
        R"({"action":"appBecomeInactive","payload":{"message":1}})",
        R"({"action":"invokeMethod","payload":{"methodId":"1","methodName":"m","controlId":"c","arguments":{"a":1}}})",
        R"({"action":"pageControlsBatch","payload":{}})",
        R"({"action":"pageControlsBatch","payload":[{"action":"removeControl","payload":{"ids":[1]}}]})",
        R"({"action":"pageControlsBatch","payload":[{"action":"bogus","payload":{}}]})",
    };
    for (const char* text : cases)
        EXPECT_THROW((void)decodeMessage(text), DecodeError) << text;
}

TEST(MessageEncoding, PageEventWithoutDataSendsNull)
{
    // nlohmann::json sorts object keys when dumping, so this compares content only. ordered_json
    // keeps the order sent, which puts eventTarget, eventName and eventData in that order.
    auto json = nlohmann::json::parse(encodePageEvent("_5", "click", std::nullopt));
    EXPECT_EQ(json.dump(), R"({"action":"pageEventFromWeb","payload":{"eventData":null,"eventName":"click","eventTarget":"_5"}})");
    auto ordered = nlohmann::ordered_json::parse(encodePageEvent("page", "route_change", "/a"));
    EXPECT_EQ(ordered.dump(),
              R"({"action":"pageEventFromWeb","payload":{"eventTarget":"page","eventName":"route_change","eventData":"/a"}})");
}

TEST(MessageEncoding, RegistrationKeepsKeyOrderAndNonAsciiText)
{
    // Fields left unset are still emitted, as the full key list shows. Booleans go out as the text
    // "false", and non-ASCII route text comes back unchanged.
    RegisterWebClientRequest r;
    r.pageName = "app";
    r.pageRoute = "/größe";
    r.platform = "linux";
    auto ordered = nlohmann::ordered_json::parse(encodeRegisterWebClient(r));
    std::vector<std::string> keys;
    for (auto& [key, value] : ordered["payload"].items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"pageName", "pageRoute", "pageWidth", "pageHeight", "windowWidth",
                                              "windowHeight", "windowTop", "windowLeft", "isPWA", "isWeb", "isDebug",
                                              "platform", "platformBrightness", "media", "sessionId"}));
    EXPECT_EQ(ordered["payload"]["pageRoute"], "/größe");
    EXPECT_EQ(ordered["payload"]["isPWA"], "false");
}

TEST(MessageEncoding, PropsPutTheIdFirst)
{
    // A nullopt value encodes as JSON null. i comes first, and the values follow in entry order.
    PropsEntry entry{"c1", {{"value", "x"}, {"gone", std::nullopt}}};
    EXPECT_EQ(encodeUpdateControlProps({entry}),
              R"({"action":"updateControlProps","payload":{"props":[{"i":"c1","value":"x","gone":null}]}})");
}

TEST(PageName, FromTheAddressPath)
{
    struct Case {
        const char* uri;
        const char* name;
    };
    // In these cases an address with no scheme is the whole name, and a scheme and host with no
    // path gives an empty name. Otherwise the name is the path without its outer slashes, at most
    // two segments long and without the query.
    for (auto [uri, name] : {Case{"trosk_12.sock", "trosk_12.sock"}, Case{"tcp://localhost:8550", ""},
                             Case{"http://host:8550/app/", "app"}, Case{"http://host/a/b/c/", "a/b"},
                             Case{"/tmp/sock", "tmp/sock"}, Case{"http://h/x?y=1", "x"}}) {
        EXPECT_EQ(webPageName(uri), name) << uri;
    }
}

} // namespace
} // namespace kelvane::protocol
