// What the timeline trace costs: a probe while no trace records (one relaxed load and a branch),
// and one attribute update through decode, reduce and re-evaluate with the trace off and on.
#include "core/models/bindings.h"
#include "core/protocol/messages.h"
#include "core/store/store.h"
#include "core/util/trace.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace kelvane {
namespace {

constexpr int kControls = 1000;

void BM_TraceSpanWhileOff(benchmark::State& state)
{
    for (auto _ : state) {
        trace::Span span("bench", "bench");
        span.setArg(0, "n", 1);
        benchmark::DoNotOptimize(span.recording());
    }
}
BENCHMARK(BM_TraceSpanWhileOff);

std::string registration()
{
    std::string controls = R"("page":{"i":"page","p":"","t":"page","c":["col"]},)";
    std::string column = R"("col":{"i":"col","p":"page","t":"column","c":[)";
    for (int i = 0; i < kControls; ++i) {
        const std::string id = std::string("_").append(std::to_string(i));
        column.append(i ? ",\"" : "\"").append(id).append("\"");
        controls.append("\"").append(id).append(R"(":{"i":")").append(id);
        controls.append(R"(","p":"col","t":"text","c":[],"value":"Label )").append(std::to_string(i)).append(R"("},)");
    }
    column += "]}";
    std::string message = R"({"action":"registerWebClient","payload":{"error":"","appInactive":false,"session":{"id":"s","controls":{)";
    return message.append(controls).append(column).append("}}}}");
}

// The message path as the session runs it: a "message" span holding "decode", then the store's own.
void updateCycles(benchmark::State& state)
{
    Store store;
    store.dispatch(*actionFromMessage(protocol::decodeMessage(registration())));
    std::vector<std::unique_ptr<ControlBinding>> bindings;
    for (const auto& [id, record] : store.state().controls)
        bindings.push_back(std::make_unique<ControlBinding>(store, id, [](const ControlViewModel&) {}));
    const std::string messages[2] = {
        R"({"action":"updateControlProps","payload":{"props":[{"i":"_500","value":"A"}]}})",
        R"({"action":"updateControlProps","payload":{"props":[{"i":"_500","value":"B"}]}})"};
    std::size_t n = 0;
    for (auto _ : state) {
        const std::string& text = messages[n++ & 1];
        trace::Span message("message", "message");
        message.setArg(0, "bytes", static_cast<std::int64_t>(text.size()));
        std::optional<Action> action;
        {
            trace::Span decoding("decode", "message");
            action = actionFromMessage(protocol::decodeMessage(text));
        }
        store.dispatch(std::move(*action));
    }
}

void BM_UpdateCycleTraceOff(benchmark::State& state) { updateCycles(state); }
BENCHMARK(BM_UpdateCycleTraceOff)->Unit(benchmark::kMicrosecond);

void BM_UpdateCycleTraceOn(benchmark::State& state)
{
    const std::string path = std::string(P_tmpdir) + "/kelvane_trace_bench.json";
    trace::start(path);
    updateCycles(state);
    // After the timed loop: writing the file is not part of the figure.
    [[maybe_unused]] const std::string error = trace::finish();
    std::remove(path.c_str());
}
BENCHMARK(BM_UpdateCycleTraceOn)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kelvane
