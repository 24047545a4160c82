#pragma once
// The display controls' fixture: the style's fonts registered, a view holding the controls
// under test, and the window's pixels for checks of what was drawn.

#include "ui/style/fonts.h"
#include "ui_fixture.h"

#include <QImage>

namespace kelvane::ui::testing {

class DisplayFixture : public UiFixture {
protected:
    DisplayFixture() { registerStyleFonts(); }

    // Shows a view (no padding, no spacing) whose children are `ids`, with `records` beside it.
    void showInView(const std::string& ids, const std::string& records)
    {
        show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":[)" + ids +
                           R"(],"padding":"0","spacing":"0"},)" + records);
    }
    // Runs the event loop for `ms` (network replies, animations), then settles.
    void wait(int ms)
    {
        QTest::qWait(ms);
        settle();
    }
    // Waits until `done` holds or `ms` pass.
    bool waitFor(const std::function<bool()>& done, int ms = 3000)
    {
        const bool ok = QTest::qWaitFor(done, ms);
        settle();
        return ok;
    }
    [[nodiscard]] QImage frame() { return window.grabWindow(); }
    // The colour drawn at a scene point.
    [[nodiscard]] QColor pixelAt(QPointF scenePoint)
    {
        const QImage image = frame();
        const qreal dpr = image.devicePixelRatio();
        return image.pixelColor((scenePoint * dpr).toPoint());
    }
    // How many pixels inside the scene rectangle differ from `background`.
    [[nodiscard]] int pixelsDifferingFrom(const QRectF& sceneRect, QColor background)
    {
        const QImage image = frame();
        const qreal dpr = image.devicePixelRatio();
        const QRect r = QRectF(sceneRect.topLeft() * dpr, sceneRect.size() * dpr).toAlignedRect() & image.rect();
        int count = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (image.pixelColor(x, y).rgb() != background.rgb())
                    ++count;
        return count;
    }
};

// Whether two colours are within `tolerance` on every channel.
[[nodiscard]] inline bool near(QColor a, QColor b, int tolerance = 8)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace kelvane::ui::testing
