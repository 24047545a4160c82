#pragma once
// What every family's gallery does: switch the page to a theme mode and let the animations end,
// check that no control fell back to its error box, and save the frame when asked to.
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

} // namespace kelvane::ui::testing
