// The shake detector on synthetic accelerometer streams: thresholds, the slop time and the count
// reset, with the time of each reading given by the stream.

#include "core/services/shake_detector.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kelvane {
namespace {

constexpr double kG = 9.80665;

struct Reading {
    std::int64_t atMs;
    double gx, gy, gz; // in g
};

struct StreamCase {
    const char* name;
    ShakeSettings settings;
    std::vector<Reading> readings;
    std::vector<std::int64_t> shakesAtMs; // when the callback fires
};

class ShakeStream : public ::testing::TestWithParam<StreamCase> {};

TEST_P(ShakeStream, FiresAtTheExpectedReadings)
{
    const StreamCase& c = GetParam();
    std::vector<std::int64_t> fired;
    std::int64_t now = 0;
    ShakeDetector detector([&] { fired.push_back(now); });
    detector.autoStart(c.settings, 0);
    for (const Reading& r : c.readings) {
        now = r.atMs;
        detector.onReading(r.gx * kG, r.gy * kG, r.gz * kG, r.atMs);
    }
    EXPECT_EQ(fired, c.shakesAtMs);
}

const ShakeSettings kDefaults{};
const ShakeSettings kThree{3, 500, 3000, 2.7};

INSTANTIATE_TEST_SUITE_P(
    Streams, ShakeStream,
    ::testing::Values(
        // Gravity alone and readings at the threshold are no shake; the force counts all three axes.
        StreamCase{"StillAndAtThreshold", kDefaults, {{600, 0, 0, 1}, {700, 2.7, 0, 0}, {800, 0, -2.7, 0}}, {}},
        StreamCase{"AxesAddUp", kDefaults, {{600, 2.0, 2.0, 0}}, {600}},
        // A strong reading right after autoStart is within the slop time of the start.
        StreamCase{"SlopAfterStart", kDefaults, {{100, 3, 0, 0}, {600, 3, 0, 0}}, {600}},
        // One shake fires; strong readings within 500 ms of it do not, the one after does.
        StreamCase{"SecondWithinSlopIgnored", kDefaults, {{600, 3, 0, 0}, {900, 0, 3, 0}, {1099, 3, 0, 0}, {1100, 3, 0, 0}},
                   {600, 1100}},
        // Three shakes more than 500 ms apart within 3 s of each other: one event, at the third.
        StreamCase{"ThreeShakesCounted", kThree, {{600, 3, 0, 0}, {1200, 3, 0, 0}, {1800, 3, 0, 0}}, {1800}},
        // A pause of more than 3 s starts the count again.
        StreamCase{"PauseResetsCount", kThree,
                   {{600, 3, 0, 0}, {1200, 3, 0, 0}, {4300, 3, 0, 0}, {4900, 3, 0, 0}, {5500, 3, 0, 0}}, {5500}},
        // Once the minimum is reached, every further counted shake fires.
        StreamCase{"FiresOnEachShakeAfterMinimum", kThree,
                   {{600, 3, 0, 0}, {1200, 3, 0, 0}, {1800, 3, 0, 0}, {2400, 3, 0, 0}}, {1800, 2400}},
        // A lower threshold and a shorter slop time.
        StreamCase{"OwnThresholdAndSlop", ShakeSettings{1, 100, 3000, 1.5},
                   {{150, 1.6, 0, 0}, {200, 1.6, 0, 0}, {260, 1.6, 0, 0}, {300, 1.4, 0, 0}}, {150, 260}}),
    [](const ::testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.name); });

TEST(ShakeDetector, StopsListeningAndAutoStartResetsTheCount)
{
    int fired = 0;
    ShakeDetector detector([&] { ++fired; });
    detector.autoStart(kThree, 0);
    detector.onReading(3 * kG, 0, 0, 600);
    detector.onReading(3 * kG, 0, 0, 1200);
    EXPECT_EQ(detector.shakeCount(), 2);
    detector.stopListening();
    detector.onReading(3 * kG, 0, 0, 1800);
    EXPECT_EQ(fired, 0);
    detector.autoStart(kThree, 1800);
    EXPECT_EQ(detector.shakeCount(), 0);
    detector.onReading(3 * kG, 0, 0, 2400);
    EXPECT_EQ(detector.shakeCount(), 1);
    EXPECT_EQ(fired, 0);
}

} // namespace
} // namespace kelvane
