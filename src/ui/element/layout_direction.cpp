#include "ui/element/layout_direction.h"

// Qt Quick exposes layout mirroring only as a QML attached property; its state lives in the
// item's private part, which the attached object itself drives the same way as below.
#include <QtQuick/private/qquickitem_p.h>

namespace kelvane::ui {

void setRightToLeft(QQuickItem* item, bool rightToLeft)
{
    QQuickItemPrivate* d = QQuickItemPrivate::get(item);
    if (rightToLeft) {
        if (!d->isMirrorImplicit && d->inheritMirrorFromItem && d->effectiveLayoutMirror)
            return;
        d->isMirrorImplicit = false;
        d->inheritMirrorFromItem = true; // the children follow
        d->setLayoutMirror(true);
        d->resolveLayoutMirror();
        return;
    }
    if (d->isMirrorImplicit && !d->inheritMirrorFromItem)
        return;
    d->isMirrorImplicit = true;
    d->inheritMirrorFromItem = false;
    d->resolveLayoutMirror();
}

bool isRightToLeft(const QQuickItem* item)
{
    return QQuickItemPrivate::get(item)->effectiveLayoutMirror;
}

} // namespace kelvane::ui
