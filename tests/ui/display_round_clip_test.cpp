// Shapes that cut their content to their outline — a circle avatar around a content child, a
// shader mask with rounded corners — drawn over a green backdrop: just outside the curve the
// backdrop shows, just inside it the child does.
#include "display_fixture.h"

namespace kelvane::ui {
namespace {

struct Probe {
    QPointF at; // scene point
    bool child; // the red child shows there, else the green backdrop
};

struct ClipCase {
    const char* name;
    std::string records; // the shape "s" (and its child "k"), positioned at 50, 50 in the stack
    std::vector<Probe> probes;
};

class RoundClip : public testing::DisplayFixture {};

const char* kRedChild = R"("k":{"i":"k","p":"s","t":"container","n":"content","c":[],"bgcolor":"#ff0000",)";

std::vector<ClipCase> clipCases()
{
    const std::string avatar = R"("s":{"i":"s","p":"st","t":"circleavatar","c":["k"],"radius":"40","left":"50","top":"50"},)";
    const std::string mask =
        R"("s":{"i":"s","p":"st","t":"shadermask","c":["k"],"left":"50","top":"50","borderradius":"30",)"
        R"("shader":"{\"type\":\"linear\",\"colors\":[\"white\",\"white\"]}"},)";
    // The avatar's circle: centre (90, 90), radius 40; 36 along a diagonal is 25.5 on each axis.
    return {
        {"an avatar whose child fills it", avatar + kRedChild + R"("width":"80","height":"80"})",
         {{{53, 53}, false}, {{65, 65}, true}, {{90, 90}, true}, {{127, 127}, false}, {{115, 115}, true}}},
        {"an avatar whose child overflows it", avatar + kRedChild + R"("width":"200","height":"200"})",
         {{{53, 53}, false}, {{65, 65}, true}, {{46, 90}, false}, {{90, 134}, false}, {{90, 128}, true}}},
        {"an avatar whose child stays inside the circle", avatar + kRedChild + R"("width":"40","height":"40"})",
         {{{53, 53}, false}, {{90, 90}, true}, {{72, 72}, true}}},
        // The mask's corners: radius 30 around (80, 80) and (220, 120); 26 along a diagonal is 18.4.
        {"a shader mask with rounded corners", mask + kRedChild + R"("width":"200","height":"100"})",
         {{{52, 52}, false}, {{62, 62}, true}, {{150, 100}, true}, {{248, 148}, false}, {{238, 138}, true}}},
    };
}

TEST_F(RoundClip, OutsideTheCurveTheBackdropShowsAndInsideItTheChild)
{
    for (const auto& c : clipCases()) {
        SCOPED_TRACE(c.name);
        showInView(R"("st")", R"("st":{"i":"st","p":"v","t":"stack","c":["bg","s"],"width":"400","height":"300"},)"
                              R"("bg":{"i":"bg","p":"st","t":"container","c":[],"bgcolor":"#00ff00","width":"400","height":"300"},)" +
                                  c.records);
        const QImage image = frame();
        for (const auto& probe : c.probes) {
            const QColor seen = image.pixelColor(probe.at.toPoint());
            EXPECT_TRUE(testing::near(seen, probe.child ? QColor(255, 0, 0) : QColor(0, 255, 0)))
                << "at " << probe.at.x() << "," << probe.at.y() << " expected the " << (probe.child ? "child" : "backdrop")
                << ", saw " << seen.name().toStdString();
        }
    }
}

} // namespace
} // namespace kelvane::ui
