#pragma once
// The checked bridge from C++ to a QML skin. Skins' properties are set by name only through here,
// never with QObject::setProperty, whose misspelt name would silently create a dynamic property
// that nothing reads. A name the skin does not declare is a fault of the kind: it is reported as a
// Qt warning (which fails the control tests) and nothing is set.

#include <QVariant>

class QObject;

namespace kelvane::ui {

// Writes `value` to the declared property `name` of `skin`. O(number of the skin's properties).
void setSkinProperty(QObject* skin, const char* name, const QVariant& value);

// Whether `skin` declares `name`; for properties only some skins have (the theme).
[[nodiscard]] bool skinHasProperty(const QObject* skin, const char* name);

} // namespace kelvane::ui
