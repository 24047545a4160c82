#include "ui/element/skin_property.h"

#include <QMetaProperty>
#include <QObject>
#include <QtGlobal>

namespace kelvane::ui {

void setSkinProperty(QObject* skin, const char* name, const QVariant& value)
{
    if (!skin)
        return;
    const QMetaObject* meta = skin->metaObject();
    const int index = meta->indexOfProperty(name);
    if (index < 0) {
        qWarning("Skin %s (%s) has no property \"%s\"", meta->className(), qPrintable(skin->objectName()), name);
        return;
    }
    if (!meta->property(index).write(skin, value))
        qWarning("Skin %s: property \"%s\" does not take a %s", meta->className(), name, value.typeName());
}

bool skinHasProperty(const QObject* skin, const char* name)
{
    return skin && skin->metaObject()->indexOfProperty(name) >= 0;
}

} // namespace kelvane::ui
