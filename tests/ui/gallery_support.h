#pragma once
// What every family's gallery does: switch the page to a theme mode and let the animations end,
// check that no control fell back to its error box, and save the frame when asked to.
#include "ui_fixture.h"
#include "ui/element/control_element.h"
#include "ui/element/error_control.h"

#include <QByteArray>
#include <QQuickWindow>
#include <gtest/gtest.h>

#include <string>

namespace kelvane::ui::testing {

// Every element from `e` down built as its kind (none is an error box).
inline void expectNoErrorBoxes(const ControlElement* e)
{
    EXPECT_EQ(dynamic_cast<const ErrorControl*>(e), nullptr) << e->id();
    for (const auto& child : e->children())
        expectNoErrorBoxes(child.get());
}

// Saves the window's frame as `name`.png when KELVANE_SCREENSHOT_DIR names a folder.
inline void saveScreenshot(QQuickWindow& window, const std::string& name)
{
    const QByteArray dir = qgetenv("KELVANE_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        window.grabWindow().save(QString::fromUtf8(dir) + "/" + QString::fromStdString(name) + ".png");
}

// A family's gallery run once per theme mode (the test's parameter): `finish(mode)` switches the
// page to it, lets every animation end on the hand-driven clock and checks for error boxes.
template <class Fixture>
class ThemedGallery : public Fixture, public ::testing::WithParamInterface<const char*> {
protected:
    void finish(const std::string& mode)
    {
        this->update("page", R"("thememode":")" + mode + "\"");
        this->finishThemeChange();
        for (int i = 0; i < 3; ++i) {
            clock.advanceBy(1000);
            this->settle();
        }
        expectNoErrorBoxes(this->page.get());
    }
    void save(const std::string& name) { saveScreenshot(this->window, name); }
    [[nodiscard]] QColor pixelAt(QPointF p) { return this->window.grabWindow().pixelColor(p.toPoint()); }
    AnimationClock clock;
};

} // namespace kelvane::ui::testing
