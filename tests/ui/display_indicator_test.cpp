// Dividers, progress indicators and the placeholder: geometry, theme colours and what is drawn.
#include "display_fixture.h"
#include "ui/items/qt_values.h"

namespace kelvane::ui {
namespace {

class Indicators : public testing::DisplayFixture {
protected:
    // Finds a named child of the control's item, such as line, indicator, track or stop; null if
    // there is none.
    [[nodiscard]] QQuickItem* part(const std::string& id, const char* objectName) const
    {
        return find(id)->item()->findChild<QQuickItem*>(objectName);
    }
    [[nodiscard]] QRectF partRect(const std::string& id, const char* objectName) const
    {
        QQuickItem* p = part(id, objectName);
        // Maps the part's own rectangle into scene coordinates so it can be compared with
        // sceneRect values.
        return p->mapRectToScene(QRectF(0, 0, p->width(), p->height()));
    }
    [[nodiscard]] QColor role(ColorRole r) const { return toQColor(*find("v")->theme().color(r)); }
};

TEST_F(Indicators, DividersSpanTheirRoomWithALineCentredInTheirBand)
{
    // Padding and spacing 0 put the divider at x 0 across the view's full 800 pixels.
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["d","r"],"padding":"0","spacing":"0"},
        "d":{"i":"d","p":"v","t":"divider","c":[],"leadingindent":"10","trailingindent":"30","thickness":"2"},
        "r":{"i":"r","p":"v","t":"row","c":["vd"],"height":"100"},
        "vd":{"i":"vd","p":"r","t":"verticaldivider","c":[],"width":"20","color":"red"})");
    EXPECT_DOUBLE_EQ(sceneRect("d").height(), 16) << "default band";
    EXPECT_DOUBLE_EQ(sceneRect("d").width(), 800);
    // The line starts at the leading indent of 10 and is 800 − 10 − 30 = 760 wide. A thickness of
    // 2 centred in the 16-pixel band gives y = (16 − 2) / 2 = 7.
    EXPECT_EQ(partRect("d", "line"), QRectF(10, 7, 800 - 40, 2));
    EXPECT_EQ(part("d", "line")->property("color").value<QColor>(), role(ColorRole::outlineVariant));
    // y 8 falls inside the line's rows 7 to 9.
    EXPECT_TRUE(testing::near(pixelAt({400, 8}), role(ColorRole::outlineVariant)));

    EXPECT_DOUBLE_EQ(sceneRect("vd").width(), 20);
    EXPECT_DOUBLE_EQ(sceneRect("vd").height(), 100);
    const QRectF line = partRect("vd", "line");
    EXPECT_DOUBLE_EQ(line.width(), 1);
    // With the default 1-pixel line in a 20-pixel band, the line starts at 10 rather than 9.5, so
    // its centre is half a pixel right of the band's centre.
    EXPECT_DOUBLE_EQ(line.center().x(), sceneRect("vd").center().x() + 0.5);
    EXPECT_EQ(part("vd", "line")->property("color").value<QColor>(), QColor(0xF4, 0x43, 0x36));
}

TEST_F(Indicators, AProgressBarIsAsFullAsItsValueAndRunsWithoutOne)
{
    showInView(R"("p")", R"("p":{"i":"p","p":"v","t":"progressbar","c":[],"value":"0.5"})");
    EXPECT_DOUBLE_EQ(sceneRect("p").height(), 4);
    // The indicator covers the value's share of the width: 0.5 × 800.
    EXPECT_DOUBLE_EQ(partRect("p", "indicator").width(), 400) << "half of 800";
    EXPECT_EQ(part("p", "indicator")->property("color").value<QColor>(), role(ColorRole::primary));
    EXPECT_EQ(part("p", "track")->property("color").value<QColor>(), role(ColorRole::secondaryContainer));
    EXPECT_TRUE(testing::near(pixelAt({100, 2}), role(ColorRole::primary)));
    EXPECT_TRUE(testing::near(pixelAt({700, 2}), role(ColorRole::secondaryContainer)));

    // Without "value": indeterminate, the segment moves.
    update("p", R"("value":null)");
    EXPECT_TRUE(find("p")->item()->property("indeterminate").toBool());
    // Samples the segment's right edge 300 ms apart; a moving indeterminate segment changes it.
    const double before = partRect("p", "indicator").x() + partRect("p", "indicator").width();
    wait(300);
    const double after = partRect("p", "indicator").x() + partRect("p", "indicator").width();
    EXPECT_NE(before, after);

    // The newer design: a gap before the track and a stop dot at its end.
    update("p", R"("value":"0.25","year2023":"false","minheight":"8")");
    EXPECT_FALSE(find("p")->item()->property("indeterminate").toBool());
    // The track begins after the 0.25 × 800 = 200 filled pixels plus a 4-pixel gap.
    EXPECT_DOUBLE_EQ(partRect("p", "track").x(), 200 + 4);
    EXPECT_TRUE(part("p", "stop")->isVisible());
}

TEST_F(Indicators, AProgressRingDrawsAnArcFromTheTopClockwise)
{
    showInView(R"("r")", R"("r":{"i":"r","p":"v","t":"progressring","c":[],"value":"0.25","strokewidth":"6",
        "color":"red","padding":"2"})");
    const QRectF ring = sceneRect("r");
    // The default 36-pixel ring plus a padding of 2 on each side.
    EXPECT_EQ(ring.size(), QSizeF(40, 40)) << "36 and the padding";
    const QPointF centre = ring.center();
    const QColor surface = role(ColorRole::surface);
    // A quarter: the arc passes the top right (45°) and not the bottom or the left.
    const double radius = 18 - 3;
    // 0.7071 is cos 45°; scene y grows downward, so a negative y offset is up. A quarter from the
    // top clockwise covers 0° to 90°.
    const QPointF topRight = centre + QPointF(radius * 0.7071, -radius * 0.7071);
    // The tolerance of 40 allows for antialiased arc edges.
    EXPECT_TRUE(testing::near(pixelAt(topRight), QColor(0xF4, 0x43, 0x36), 40));
    EXPECT_EQ(pixelAt(centre + QPointF(0, radius)).rgb(), surface.rgb());
    EXPECT_EQ(pixelAt(centre + QPointF(-radius, 0)).rgb(), surface.rgb());
    update("r", R"("value":"1")");
    EXPECT_TRUE(testing::near(pixelAt(centre + QPointF(-radius, 0)), QColor(0xF4, 0x43, 0x36), 40));

    update("r", R"("value":null,"sizeconstraints":"{\"min_width\":60,\"min_height\":60}")");
    EXPECT_TRUE(find("r")->item()->findChild<QQuickItem*>()->property("indeterminate").toBool());
    // A minimum of 60 plus the 2 × 2 padding.
    EXPECT_EQ(sceneRect("r").size(), QSizeF(64, 64));
}

TEST_F(Indicators, APlaceholderDrawsItsCrossAtTheFallbackSizeOrUnderItsChild)
{
    showInView(R"("ph","withChild")", R"("ph":{"i":"ph","p":"v","t":"placeholder","c":[],"fallbackwidth":"100",
            "fallbackheight":"50","strokewidth":"4"},
        "withChild":{"i":"withChild","p":"v","t":"placeholder","c":["box"]},
        "box":{"i":"box","p":"withChild","t":"container","c":[],"width":"30","height":"20"})");
    const QRectF ph = sceneRect("ph");
    EXPECT_EQ(ph.size(), QSizeF(100, 50));
    // A placeholder with a child takes the child's size and ignores the fallback.
    EXPECT_EQ(sceneRect("withChild").size(), QSizeF(30, 20));
    const QColor lineColor(0x45, 0x5A, 0x64);
    EXPECT_TRUE(testing::near(pixelAt(ph.center()), lineColor, 40)) << "the diagonals cross in the middle";
    EXPECT_TRUE(testing::near(pixelAt(ph.topLeft() + QPointF(50, 1)), lineColor, 40)) << "the frame";
    // The diagonal from (0, 0) to (100, 50) crosses y 12 at x 24, and the other at x 76. So (50,
    // 12) lies off both diagonals and below the 4-pixel frame.
    EXPECT_EQ(pixelAt(ph.topLeft() + QPointF(50, 12)).rgb(), role(ColorRole::surface).rgb()) << "off the lines";
}

} // namespace
} // namespace kelvane::ui
