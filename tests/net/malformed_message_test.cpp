// The malformed-message catalogue: one row per way a message from the Python side can be wrong,
// sent through a real socket into a registered session. Each is dropped with one error line, the
// state stays exactly as it was, the connection stays up, and the good message after it applies.
#include "session_fixture.h"

#include "core/util/log_sink.h"

#include <map>
#include <mutex>

namespace kelvane::net {
namespace {
using nlohmann::json;
using testing::LocalPeer;
using testing::SessionTest;
using testing::waitUntil;

std::string header(std::uint32_t length) { return int32BigEndianBytes(length); }
std::string frame(const std::string& text) { return header(static_cast<std::uint32_t>(text.size())) + text; }

// page → _1 column → (_2 text "hel", _3 button) and the probe _9 that each row's good message changes.
const char* kTree = R"({"action":"registerWebClient","payload":{"appInactive":false,"error":"","session":{"id":"s1",
  "controls":{"page":{"i":"page","p":"","t":"page","c":["_1","_9"]},
              "_1":{"i":"_1","p":"page","t":"column","c":["_2","_3"]},
              "_2":{"i":"_2","p":"_1","t":"text","c":[],"value":"hel"},
              "_3":{"i":"_3","p":"_1","t":"elevatedbutton","c":[],"text":"Go"},
              "_9":{"i":"_9","p":"page","t":"text","c":[]}}}}})";

std::string deepArray(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

struct Row {
    const char* name;
    std::string bytes;   // exactly what goes onto the wire
    int errorLines = 1;  // lines in the error log while it is handled
    // For the rows that are not errors: the attribute that must have changed, and its value.
    std::optional<std::tuple<std::string, std::string, std::string>> applies = std::nullopt;
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

const std::string kRemoveAll = R"({"action":"removeControl","payload":{"ids":["_1"]}})";

std::vector<Row> catalogue()
{
    return {
        // Framing.
        {"LengthBeyondAnyMessage", header(0xFFFFFFFF) + kRemoveAll},
        {"SomethingElseThanTheProtocol", "GET / HTTP/1.1\r\nHost: localhost\r\n\r\n"},
        // The cut text is dropped, then the rest of it is skipped up to the next header.
        {"LengthShorterThanItsMessage", header(10) + kRemoveAll, 2},
        {"EmptyFrame", header(0), 0},
        {"HugeButValidFrame",
         frame(R"({"action":"updateControlProps","payload":{"props":[{"i":"_2","value":")" + std::string(16 << 20, 'h') +
               R"("}]}})"),
         0, std::tuple{"_2", "value", std::string(16 << 20, 'h')}},
        // Text and JSON.
        {"NotJson", frame("not json at all")},
        {"TruncatedJson", frame(kRemoveAll.substr(0, kRemoveAll.size() / 2))},
        {"NestedTooDeep", frame(deepArray(100000))},
        {"ArrayInsteadOfObject", frame(R"([{"action":"removeControl","payload":{"ids":["_1"]}}])")},
        {"TextInsteadOfObject", frame(R"("removeControl")")},
        // A stray byte is read as the one character it stands for (the text is not thrown away)...
        {"InvalidUtf8InAValue", frame("{\"action\":\"updateControlProps\",\"payload\":{\"props\":[{\"i\":\"_2\",\"value\":\"caf\xE9\"}]}}"),
         0, std::tuple{"_2", "value", "caf\xC3\xA9"}},
        // ...and where it stands for a quote, the text is no JSON any more.
        {"InvalidUtf8InPlaceOfAQuote", frame("{\"action\":\"removeControl\",\"payload\":{\"ids\":[\xFF_1\"]}}")},
        // Envelope.
        {"UnknownAction", frame(R"({"action":"removeEverything","payload":{"ids":["_1"]}})")},
        {"ActionNotAText", frame(R"({"action":12,"payload":{"ids":["_1"]}})")},
        {"NoPayload", frame(R"({"action":"removeControl"})")},
        {"PayloadOfTheWrongType", frame(R"({"action":"removeControl","payload":["_1"]})")},
        {"AttributeValueNotAText", frame(R"({"action":"updateControlProps","payload":{"props":[{"i":"_2","value":5}]}})")},
        {"ControlRecordWithoutType",
         frame(R"({"action":"addPageControls","payload":{"controls":[{"i":"x","p":"_1","c":[]}],"trimIDs":[]}})")},
        {"MissingIds", frame(R"({"action":"cleanControl","payload":{}})")},
        {"BatchWithOneBadEntry",
         frame(R"({"action":"pageControlsBatch","payload":[{"action":"removeControl","payload":{"ids":["_3"]}},
               {"action":"updateControlProps","payload":{"props":[{"i":"_2","value":[]}]}}]})")},
        // The tree.
        {"RemoveOfAMissingControl", frame(R"({"action":"removeControl","payload":{"ids":["_3","ghost"]}})")},
        {"CleanOfAMissingControl", frame(R"({"action":"cleanControl","payload":{"ids":["ghost"]}})")},
        {"AddBelowAMissingParent",
         frame(R"({"action":"addPageControls","payload":{"controls":[{"i":"x","p":"ghost","t":"text","c":[]}],"trimIDs":[]}})")},
        {"ChildrenListsThatLoop",
         frame(R"({"action":"addPageControls","payload":{"controls":[{"i":"x","p":"_1","t":"column","c":["y"]},
               {"i":"y","p":"x","t":"column","c":["x"]}],"trimIDs":[]}})")},
        {"ControlMovedBelowItsOwnChild",
         frame(R"({"action":"pageControlsBatch","payload":[{"action":"addPageControls","payload":{"controls":[
               {"i":"x","p":"_1","t":"column","c":[]},{"i":"_1","p":"x","t":"column","c":[]}],"trimIDs":[]}}]})")},
        {"ChildListedButNeverSent",
         frame(R"({"action":"addPageControls","payload":{"controls":[{"i":"x","p":"_1","t":"column","c":["nobody"]}],"trimIDs":[]}})")},
        {"ChildListedTwice",
         frame(R"({"action":"addPageControls","payload":{"controls":[{"i":"x","p":"_1","t":"column","c":["y","y"]},
               {"i":"y","p":"x","t":"text","c":[]}],"trimIDs":[]}})")},
        {"RegistrationWithALoop",
         frame(R"({"action":"registerWebClient","payload":{"appInactive":false,"error":"","session":{"id":"s2","controls":{
               "page":{"i":"page","p":"","t":"page","c":["a"]},"a":{"i":"a","p":"page","t":"column","c":["b"]},
               "b":{"i":"b","p":"a","t":"column","c":["a"]}}}}})")},
        {"AtOutOfRange",
         frame(R"({"action":"addPageControls","payload":{"controls":[{"i":"x","p":"_1","t":"text","c":[],"at":"3"}],"trimIDs":[]}})")},
        {"AtNegative",
         frame(R"({"action":"addPageControls","payload":{"controls":[{"i":"x","p":"_1","t":"text","c":[],"at":"-1"}],"trimIDs":[]}})")},
        {"AtNotANumber",
         frame(R"({"action":"addPageControls","payload":{"controls":[{"i":"x","p":"_1","t":"text","c":[],"at":"first"}],"trimIDs":[]}})")},
        {"UpdateForAMissingControl", frame(R"({"action":"updateControlProps","payload":{"props":[{"i":"ghost","value":"x"}]}})")},
        {"AppendForAMissingControl", frame(R"({"action":"appendControlProps","payload":{"props":[{"i":"ghost","value":"x"}]}})")},
    };
}

// Everything a dropped message must leave as it was: the records (by identity: not even a copy may
// replace one) and the session's own fields. The probe's record changes with every good message.
struct Snapshot {
    std::map<std::string, ControlPtr> records;
    std::string sessionId;
    bool isLoading = false;
    std::string error;
    std::string route;

    static Snapshot of(const AppState& state)
    {
        Snapshot s{{}, state.sessionId, state.isLoading, state.error, state.route};
        for (const auto& [id, record] : state.controls)
            if (id != "_9")
                s.records.emplace(id, record);
        return s;
    }
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

class MalformedMessage : public SessionTest, public ::testing::WithParamInterface<Row> {
protected:
    void SetUp() override
    {
        log::setErrorSink([this](std::string_view line) {
            std::lock_guard lock(m_mutex);
            m_errors.emplace_back(line);
        });
    }
    void TearDown() override
    {
        log::setErrorSink(nullptr);
        SessionTest::TearDown();
    }
    std::vector<std::string> errors()
    {
        std::lock_guard lock(m_mutex);
        return m_errors;
    }
    void clearErrors()
    {
        std::lock_guard lock(m_mutex);
        m_errors.clear();
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_errors;
};

TEST_P(MalformedMessage, IsDroppedWithOneErrorLineAndTheNextMessageWorks)
{
    const Row& row = GetParam();
    LocalPeer peer;
    ASSERT_TRUE(peer.listen());
    makeServer();
    start(peer.address());
    ASSERT_TRUE(peer.waitForMessages(1));
    peer.sendMessage(kTree);
    ASSERT_TRUE(waitUntil([&] { return !store.state().isLoading; }));
    ASSERT_TRUE(store.state().get("_3"));

    // Twice, so that a row that spoils what comes after it shows on the second round too.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const Snapshot before = Snapshot::of(store.state());
        clearErrors();
        peer.write(row.bytes);
        const std::string seq = row.name + std::to_string(round);
        peer.sendJson({{"action", "updateControlProps"}, {"payload", {{"props", {{{"i", "_9"}, {"seq", seq}}}}}}});
        ASSERT_TRUE(waitUntil([&] { return attr("_9", "seq") == seq; })) << "the good message after it never applied";

        const auto lines = errors();
        EXPECT_EQ(int(lines.size()), row.errorLines) << ::testing::PrintToString(lines);
        Snapshot after = Snapshot::of(store.state());
        if (row.applies) {
            const auto& [id, name, value] = *row.applies;
            ASSERT_EQ(attr(id, name), value);
            after.records[id] = before.records.at(id); // the one change the row makes
        }
        EXPECT_TRUE(after == before) << "the state changed";
        EXPECT_EQ(peer.connections, 1) << "the connection was dropped";
        EXPECT_EQ(transportsMade, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, MalformedMessage, ::testing::ValuesIn(catalogue()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kelvane::net
