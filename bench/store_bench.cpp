// Decoding and reducing messages against a bare JSON parse of the same bytes, and the cost of one
// attribute update as the tree grows.
#include "core/models/bindings.h"
#include "core/protocol/messages.h"
#include "core/store/store.h"

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <memory>

#include <malloc.h>
#include <string>
#include <vector>

namespace kelvane {
namespace {

// A registration response: page ─ column ─ N texts, each with a few attributes like a real app's.
std::string registrationResponse(int count)
{
    std::string controls = R"("page":{"i":"page","p":"","t":"page","c":["col"],"title":"Bench"},)";
    std::string column = R"("col":{"i":"col","p":"page","t":"column","c":[)";
    for (int i = 0; i < count; ++i) {
        const std::string id = "_" + std::to_string(i);
        column += (i ? ",\"" : "\"") + id + "\"";
        controls += "\"" + id + R"(":{"i":")" + id +
                    R"(","p":"col","t":"text","c":[],"value":"Label number )" + std::to_string(i) +
                    R"(","size":"14","color":"primary","weight":"w500"},)";
    }
    column += R"(],"spacing":"4","scroll":"auto"})";
    return R"({"action":"registerWebClient","payload":{"error":"","appInactive":false,"session":{"id":"s","controls":{)" +
           controls + column + "}}}}";
}

void BM_BareJsonParse(benchmark::State& state)
{
    const std::string text = registrationResponse(int(state.range(0)));
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        benchmark::DoNotOptimize(parser.parse(text).get(root));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_BareJsonParse)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DecodeAndReduceRegistration(benchmark::State& state)
{
    const std::string text = registrationResponse(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<Store>();
        state.ResumeTiming();
        store->dispatch(*actionFromMessage(protocol::decodeMessage(text)));
        benchmark::DoNotOptimize(store->state().controls.size());
        state.PauseTiming();
        store.reset(); // freeing the tree is not part of the figure
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    // The heap one record holds in the state (its Control, strings, attribute and children vectors,
    // the map's node), measured once outside the timed loop.
    const std::size_t heapBefore = ::mallinfo2().uordblks;
    auto store = std::make_unique<Store>();
    store->dispatch(*actionFromMessage(protocol::decodeMessage(text)));
    state.counters["heap bytes/record"] = double(::mallinfo2().uordblks - heapBefore) / double(state.range(0));
}
BENCHMARK(BM_DecodeAndReduceRegistration)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One "updateControlProps" of one attribute, with an observer mounted for every control (as the
// element tree does): decode, reduce and re-evaluate.
void BM_UpdateOneAttribute(benchmark::State& state)
{
    const int count = int(state.range(0));
    Store store;
    store.dispatch(*actionFromMessage(protocol::decodeMessage(registrationResponse(count))));
    std::vector<std::unique_ptr<ControlBinding>> bindings;
    bindings.reserve(count + 2);
    int rebuilds = 0;
    for (const auto& [id, record] : store.state().controls)
        bindings.push_back(std::make_unique<ControlBinding>(store, id, [&](const ControlViewModel&) { ++rebuilds; }));

    const std::string target = "_" + std::to_string(count / 2);
    const std::string messages[2] = {
        R"({"action":"updateControlProps","payload":{"props":[{"i":")" + target + R"(","value":"Changed A"}]}})",
        R"({"action":"updateControlProps","payload":{"props":[{"i":")" + target + R"(","value":"Changed B"}]}})"};
    store.resetStats();
    std::size_t n = 0;
    for (auto _ : state)
        store.dispatch(*actionFromMessage(protocol::decodeMessage(messages[n++ & 1])));
    state.counters["evaluations/update"] = double(store.stats().evaluations) / double(state.iterations());
    state.counters["rebuilds/update"] = double(rebuilds) / double(state.iterations());
}
BENCHMARK(BM_UpdateOneAttribute)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// One control removed and added back: removal looks through the tree once for records left
// behind under what went.
void BM_RemoveAndAddOneControl(benchmark::State& state)
{
    const int count = int(state.range(0));
    Store store;
    store.dispatch(*actionFromMessage(protocol::decodeMessage(registrationResponse(count))));
    const std::string target = "_" + std::to_string(count / 2);
    const std::string remove = R"({"action":"removeControl","payload":{"ids":[")" + target + R"("]}})";
    const std::string add = R"({"action":"addPageControls","payload":{"controls":[{"i":")" + target +
                            R"(","p":"col","t":"text","c":[],"value":"Back"}],"trimIDs":[]}})";
    for (auto _ : state) {
        store.dispatch(*actionFromMessage(protocol::decodeMessage(remove)));
        store.dispatch(*actionFromMessage(protocol::decodeMessage(add)));
    }
}
BENCHMARK(BM_RemoveAndAddOneControl)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kelvane
