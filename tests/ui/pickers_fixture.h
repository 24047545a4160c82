#pragma once
// The pickers family's fixture: the dialogs fixture (a page with a button behind, an offstage
// container for the dialogs, events and write-backs in one ordered list) with ways to reach into
// a picker's surface and wheels: a named part of the skin, a click or keys on it, the locale in
// force, and a hand-driven animation clock for the wheels' motion.

#include "dialogs_fixture.h"
#include "ui/controls/pickers/date_picker_control.h"
#include "ui/controls/pickers/time_picker_control.h"

#include <QLocale>

namespace kelvane::ui::testing {

class PickersFixture : public DialogsFixture {
public:
    using DialogsFixture::click;
    // A window tall enough for the calendar (568 px) with room around it.
    PickersFixture() : m_previousLocale(QLocale())
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        window.resize(800, 720);
    }
    ~PickersFixture() override { QLocale::setDefault(m_previousLocale); }

    template <typename Kind>
    [[nodiscard]] Kind* picker(const std::string& id) const { return dynamic_cast<Kind*>(find(id)); }
    [[nodiscard]] QQuickItem* surfaceOf(const std::string& id) const
    {
        auto* p = dynamic_cast<PickerDialogControl*>(find(id));
        return p ? p->surface() : nullptr;
    }
    // The item named `name` (objectName) under `root`, visible ones first.
    [[nodiscard]] static QQuickItem* part(QQuickItem* root, const QString& name)
    {
        if (!root)
            return nullptr;
        QQuickItem* hidden = nullptr;
        std::vector<QQuickItem*> items{root};
        while (!items.empty()) {
            QQuickItem* item = items.back();
            items.pop_back();
            if (item->objectName() == name) {
                if (item->isVisible())
                    return item;
                hidden = hidden ? hidden : item;
            }
            const auto children = item->childItems();
            items.insert(items.end(), children.begin(), children.end());
        }
        return hidden;
    }
    [[nodiscard]] QQuickItem* part(const std::string& id, const QString& name) const { return part(surfaceOf(id), name); }
    void clickItem(QQuickItem* item)
    {
        ASSERT_NE(item, nullptr);
        clickAt(rectOf(item).center());
    }
    void clickPart(const std::string& id, const QString& name)
    {
        QQuickItem* item = part(id, name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        ASSERT_TRUE(item->isVisible()) << name.toStdString();
        clickItem(item);
    }
    // Types `text` into whatever has keyboard focus.
    void type(const QString& text)
    {
        for (const QChar ch : text)
            QTest::keyClick(&window, ch.toLatin1());
        settle();
    }
    static void setLocale(const QLocale& locale) { QLocale::setDefault(locale); }

private:
    QLocale m_previousLocale;
};

} // namespace kelvane::ui::testing
