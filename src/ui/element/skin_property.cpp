#include "ui/element/skin_property.h"

#include <QByteArray>
#include <QHash>
#include <QMetaProperty>
#include <QObject>
#include <QtGlobal>

#include <utility>

namespace kelvane::ui {
namespace {

// The index of property `name` in `meta`. A QML object has a meta-object of its own, but every
// object of one type shares the class name and the indices, so the answer is kept per class and
// name: a skin's hundred-odd properties are searched once per type, not at every write. UI thread.
int propertyIndex(const QMetaObject* meta, const char* name)
{
    static QHash<std::pair<QByteArray, QByteArray>, int> known;
    const auto key = std::make_pair(QByteArray::fromRawData(meta->className(), qstrlen(meta->className())),
                                    QByteArray::fromRawData(name, qstrlen(name)));
    if (const auto it = known.constFind(key); it != known.constEnd())
        return *it;
    const int index = meta->indexOfProperty(name);
    known.insert(std::make_pair(QByteArray(meta->className()), QByteArray(name)), index);
    return index;
}

} // namespace

void setSkinProperty(QObject* skin, const char* name, const QVariant& value)
{
    if (!skin)
        return;
    const QMetaObject* meta = skin->metaObject();
    const int index = propertyIndex(meta, name);
    if (index < 0) {
        qWarning("Skin %s (%s) has no property \"%s\"", meta->className(), qPrintable(skin->objectName()), name);
        return;
    }
    if (!meta->property(index).write(skin, value))
        qWarning("Skin %s: property \"%s\" does not take a %s", meta->className(), name, value.typeName());
}

bool skinHasProperty(const QObject* skin, const char* name)
{
    return skin && propertyIndex(skin->metaObject(), name) >= 0;
}

} // namespace kelvane::ui
