#pragma once
// A box whose child gives way to the error box while the control cannot be built as asked: the
// error box is made on the first failure and kept, hidden, for the next.

#include "ui/element/element_context.h"
#include "ui/element/skin_property.h"
#include "ui/layout/box_layout.h"

#include <QPointer>
#include <QQuickItem>

#include <optional>
#include <string>

namespace kelvane::ui {

// Shows `failure` in `errorBox` as `box`'s child, or (nullopt) hides the error box and leaves the
// box empty for the caller's own child.
inline void showFailureIn(ElementContext& context, BoxLayoutItem* box, QPointer<QQuickItem>& errorBox,
                          const std::optional<std::string>& failure)
{
    if (!failure) {
        if (errorBox) {
            errorBox->setVisible(false);
            box->setChild(nullptr);
        }
        return;
    }
    if (!errorBox)
        errorBox = context.createStyleItem(QStringLiteral("ErrorBox"), box);
    if (!errorBox)
        return;
    setSkinProperty(errorBox, "message", QString::fromStdString(*failure));
    setSkinProperty(errorBox, "description", QString());
    errorBox->setVisible(true);
    box->setChild(errorBox);
}

} // namespace kelvane::ui
