// The timeline trace: what a recording writes parses as Chrome trace-event JSON with its spans
// nested and in order, the Python side's lines are taken in (a torn last line dropped), and nothing
// is kept while no recording is on.
#include "core/util/trace.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

namespace kelvane {
namespace {

namespace fs = std::filesystem;

// Each test records into its own temporary directory. TearDown finishes any recording a failed
// test left on, so the next test starts with none, and then deletes the directory.
class TraceTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (trace::enabled())
            [[maybe_unused]] const auto error = trace::finish();
        fs::remove_all(m_dir);
    }

    std::string file(const std::string& name) const { return (m_dir / name).string(); }

    // Parses the whole file as JSON. Output that is not valid JSON throws, which fails the test.
    static nlohmann::json read(const std::string& path)
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::json::parse(text.str());
    }

    // The complete spans ("X" events) in the order written.
    static std::vector<nlohmann::json> spans(const nlohmann::json& trace)
    {
        std::vector<nlohmann::json> found;
        for (const auto& event : trace.at("traceEvents"))
            if (event.at("ph") == "X")
                found.push_back(event);
        return found;
    }

private:
    // Built once per fixture from the run's random seed and the test's name, so repeated or
    // concurrent runs do not share files.
    fs::path m_dir = [] {
        auto dir = fs::temp_directory_path() / ("kelvane_trace_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        return dir;
    }();
};

TEST_F(TraceTest, ARecordingWritesNestedSpansFromEveryThreadWithTheirArguments)
{
    { trace::Span before("not recorded", "test"); }
    trace::start(file("trace.json"));
    trace::nameThread("UI");
    {
        trace::Span message("message", "message");
        // setArg takes a slot index, a key and a value; the written "args" object holds only the
        // key and its value.
        message.setArg(0, "bytes", 120);
        { trace::Span decode("decode", "message"); }
        {
            trace::Span reduce("reduce", "store");
            reduce.setArg(1, "changed", 3);
        }
    }
    // The span on the worker thread must carry a different "tid" and its own thread name.
    std::thread([] {
        trace::nameThread("worker");
        trace::Span work("unpack", "start-up");
    }).join();
    // finish returns an empty string on success and error text otherwise; it also turns recording
    // off.
    ASSERT_EQ(trace::finish(), "");
    EXPECT_FALSE(trace::enabled());
    { trace::Span after("not recorded either", "test"); }

    const auto trace = read(file("trace.json"));
    const auto written = spans(trace);
    // The "before" and "after" spans are excluded, leaving the three UI spans plus the worker's
    // one.
    ASSERT_EQ(written.size(), 4u);
    // Spans are written as they end: inner ones first.
    EXPECT_EQ(written[0]["name"], "decode");
    EXPECT_EQ(written[1]["name"], "reduce");
    EXPECT_EQ(written[1]["args"], nlohmann::json({{"changed", 3}}));
    EXPECT_EQ(written[2]["name"], "message");
    EXPECT_EQ(written[2]["cat"], "message");
    EXPECT_EQ(written[2]["args"], nlohmann::json({{"bytes", 120}}));
    EXPECT_EQ(written[3]["name"], "unpack");
    EXPECT_NE(written[3]["tid"], written[2]["tid"]);
    // "decode" never had setArg called, so no "args" key is written at all.
    EXPECT_FALSE(written[0].contains("args"));

    const auto& message = written[2];
    const double messageEnd = message["ts"].get<double>() + message["dur"].get<double>();
    // Starting from the message's start, each child must begin no earlier than the previous one
    // ended, and end by the message's end. For example, if the message runs from 100 to 150 and
    // decode from 101 to 103, then reduce must start at 103 or later and end by 150.
    double previousEnd = message["ts"].get<double>();
    for (int i : {0, 1}) {
        const double start = written[i]["ts"].get<double>();
        EXPECT_GE(start, previousEnd) << written[i]["name"];
        previousEnd = start + written[i]["dur"].get<double>();
        EXPECT_LE(previousEnd, messageEnd) << written[i]["name"];
    }

    std::map<std::string, std::string> threadNames;
    // Maps each thread name from the "M" metadata events to its tid, as JSON text, for comparison
    // with the spans' tids.
    for (const auto& event : trace["traceEvents"])
        if (event["ph"] == "M" && event["name"] == "thread_name")
            threadNames[event["args"]["name"]] = to_string(event["tid"]);
    // Exactly one name per named thread: UI and worker.
    ASSERT_EQ(threadNames.size(), 2u);
    EXPECT_EQ(threadNames["UI"], to_string(message["tid"]));
    EXPECT_EQ(threadNames["worker"], to_string(written[3]["tid"]));
}

// The Python side writes one event per line with a trailing comma. A line that is not JSON is
// skipped, and the torn last line is dropped.
TEST_F(TraceTest, ThePythonSidesCompleteLinesAreTakenInAndItsFileRemoved)
{
    const std::string python = file("trace.json.python");
    {
        std::ofstream out(python);
        out << R"({"name":"handler","cat":"python","ph":"X","ts":10.5,"dur":2,"pid":7,"tid":8},)" "\n"
            << "not an event\n"
            << R"({"name":"diff","cat":"python","ph":"X","ts":13,"dur":1,"pid":7,"tid":8},)" "\n"
            << R"({"name":"send","cat":"python","ph":"X","ts")"; // torn: the app stopped mid-line
    }
    trace::start(file("trace.json"));
    { trace::Span span("decode", "message"); }
    // finish is given the Python file to merge; afterwards that file must be gone.
    ASSERT_EQ(trace::finish(python), "");

    std::vector<std::string> names;
    for (const auto& event : spans(read(file("trace.json"))))
        names.push_back(event["name"]);
    // The C++ span comes first and the Python events follow in file order.
    EXPECT_EQ(names, (std::vector<std::string>{"decode", "handler", "diff"}));
    EXPECT_FALSE(fs::exists(python));
}

TEST_F(TraceTest, AnUnwritableFileIsReportedNotCrashedOn)
{
    // start does not fail on a missing folder; the error only surfaces when finish tries to write.
    trace::start(file("no/such/folder/trace.json"));
    { trace::Span span("decode", "message"); }
    const std::string error = trace::finish();
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

} // namespace
} // namespace kelvane
