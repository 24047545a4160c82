// Random and truncated messages through decode + reduce: nothing crashes, a message that fails
// leaves the tree as it was, and the tree keeps its root.
#include "store_fixture.h"

#include <gtest/gtest.h>

#include <random>

namespace kelvane {
namespace {

// Seeds cover each action kind and refer to ids in the registered tree, so some mutated copies
// still decode and change it.
const std::vector<std::string> kSeeds = {
    R"({"action":"addPageControls","payload":{"controls":[{"i":"n1","p":"col","t":"text","c":["n2"],"at":"1"},{"i":"n2","p":"n1","t":"text","c":[]}],"trimIDs":[]}})",
    R"({"action":"updateControlProps","payload":{"props":[{"i":"a","text":"x","bgcolor":""}]}})",
    R"({"action":"appendControlProps","payload":{"props":[{"i":"b","value":"lo"}]}})",
    R"({"action":"removeControl","payload":{"ids":["a"]}})",
    R"({"action":"cleanControl","payload":{"ids":["col"]}})",
    R"({"action":"replacePageControls","payload":{"ids":["a"],"controls":[{"i":"z","p":"a","t":"row","c":[]}],"remove":false}})",
    R"({"action":"pageControlsBatch","payload":[{"action":"removeControl","payload":{"ids":["b"]}},{"action":"addPageControls","payload":{"controls":[{"i":"b","p":"col","t":"text","c":[]}],"trimIDs":[]}}]})",
    R"({"action":"invokeMethod","payload":{"methodId":"1","methodName":"clientStorage:set","controlId":"","arguments":{"key":"k","value":"v"}}})",
    R"({"action":"registerWebClient","payload":{"error":"","appInactive":false,"session":{"id":"s2","controls":{"page":{"i":"page","p":"","t":"page","c":["col"]},"col":{"i":"col","p":"page","t":"column","c":["col"]}}}}})",
};

// Each record is copied by value, so a later change to the state cannot alter the snapshot, and
// the comparison covers every field.
std::map<std::string, Control> snapshot(const AppState& state)
{
    std::map<std::string, Control> out;
    for (const auto& [id, record] : state.controls)
        out.emplace(id, *record);
    return out;
}

// Makes one random edit. It truncates at a position, overwrites one byte, erases 1 to 8 bytes, or
// inserts one byte from an alphabet of JSON punctuation, digits, key letters, a backslash, a space
// and two non-printable bytes.
std::string mutate(std::string text, std::mt19937& rng)
{
    std::uniform_int_distribution<int> kind(0, 3);
    // For empty text the range is 0..0, which keeps the distribution valid. Cases 1 and 2 then do
    // nothing, and insertion at 0 still works.
    std::uniform_int_distribution<std::size_t> pos(0, text.empty() ? 0 : text.size() - 1);
    const std::string alphabet = "{}[]\",:0123456789aipct\\ \x01\xff";
    switch (kind(rng)) {
    case 0:
        return text.substr(0, pos(rng)); // truncated
    case 1:
        if (!text.empty())
            text[pos(rng)] = alphabet[rng() % alphabet.size()];
        return text;
    case 2:
        if (!text.empty())
            text.erase(pos(rng), 1 + rng() % 8);
        return text;
    default:
        text.insert(pos(rng), 1, alphabet[rng() % alphabet.size()]);
        return text;
    }
}

TEST(HostileInput, RandomAndTruncatedMessagesNeverBreakTheState)
{
    testing::StoreFixture f;
    // A fixed seed makes every failing input reproducible.
    std::mt19937 rng(20261216);
    constexpr int kRounds = 20000;
    int decoded = 0;
    for (int round = 0; round < kRounds; ++round) {
        // The tree is re-registered every 500 rounds, so removals cannot exhaust it and the seeds
        // keep finding the ids they name.
        if (round % 500 == 0)
            f.registerWith(R"("col")", R"("col":{"i":"col","p":"page","t":"column","c":["a","b"]},
                "a":{"i":"a","p":"col","t":"text","c":[]},"b":{"i":"b","p":"col","t":"text","c":[],"value":"hel"})");
        std::string text = kSeeds[rng() % kSeeds.size()];
        // Each message gets one to three edits stacked on top of one another.
        for (int n = 1 + rng() % 3; n > 0; --n)
            text = mutate(std::move(text), rng);
        const auto before = snapshot(f.state());
        const auto failedBefore = f.store.stats().failedActions;
        try {
            f.receive(text);
            ++decoded;
        } catch (const protocol::DecodeError&) {
            // Text that fails to decode must leave every record as it was.
            ASSERT_EQ(snapshot(f.state()), before) << text;
        }
        // A message that decoded but whose action failed raises failedActions, and it too must
        // leave the state unchanged.
        if (f.store.stats().failedActions != failedBefore) {
            ASSERT_EQ(snapshot(f.state()), before) << "a failed action left changes behind: " << text;
        }
        ASSERT_TRUE(f.state().get("page")) << text;
    }
    // Checks that the mutations are not all fatal, so the state-change paths are actually
    // exercised.
    EXPECT_GT(decoded, 0) << "some mutations must still be valid messages";
}

} // namespace
} // namespace kelvane
