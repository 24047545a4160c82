#pragma once
// The text inputs family's fixture: the buttons fixture (a real window, real mouse and keys, a
// backend recording events and write-backs in order and applying the write-backs locally) with
// a field in a view and helpers to type into it.

#include "buttons_fixture.h"
#include "ui/controls/textinputs/text_input_base.h"

#include <QQuickItem>

#include <string>

namespace kelvane::ui::testing {

class TextInputsFixture : public ButtonsFixture {
protected:
    // One control "f" of `type` with `attrs` (JSON members) in a view, with `children` ids and
    // their records.
    void showField(const std::string& type, const std::string& attrs, const std::string& children = "",
                   const std::string& childRecords = "")
    {
        showInView(R"("f")", R"("f":{"i":"f","p":"v","t":")" + type + R"(","c":[)" + children + "]" +
                                 (attrs.empty() ? "" : "," + attrs) + "}" + childRecords);
    }
    [[nodiscard]] TextInputBase* field(const std::string& id = "f") const
    {
        return dynamic_cast<TextInputBase*>(find(id));
    }
    // Clicks into the field's editor: it takes focus there.
    void focusField(const std::string& id = "f")
    {
        QQuickItem* editor = field(id)->editor();
        const QPointF at = editor->mapToScene(QPointF(editor->width() / 2, editor->height() / 2));
        QTest::mouseClick(&window, Qt::LeftButton, {}, at.toPoint());
        settle();
    }
    // Types `text` key by key into what has focus, letting each key's frame pass.
    void type(const QString& text)
    {
        for (QChar ch : text) {
            QTest::keyClick(&window, ch.toLatin1());
            settle();
        }
    }
    [[nodiscard]] QString shown(const std::string& id = "f") const { return field(id)->text(); }
    [[nodiscard]] int caret(const std::string& id = "f") const
    {
        return field(id)->editor()->property("cursorPosition").toInt();
    }
    [[nodiscard]] std::string value(const std::string& id = "f") const
    {
        return store.state().get(id)->attrString("value", "");
    }
};

} // namespace kelvane::ui::testing
