#pragma once
// Taps shared between a tile and the inputs inside it. A list tile or iOS-style list tile whose
// "toggleInputs" is true carries a notifier down to its descendants; a check box, switch or radio
// built below it looks up the nearest one (listTileClicksAbove) and listens to it once: each
// notification toggles the check box or switch, or selects the radio, exactly as a tap on the
// input would. The notifier lives as long as the tile's element.

#include <QObject>

namespace kelvane::ui {

class ControlElement;

class ListTileClickNotifier final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void notify() { emit clicked(); }

signals:
    // The tile was tapped: the inputs below take it as a tap of their own.
    void clicked();
};

// What a tile kind implements to carry its notifier: nullptr while its "toggleInputs" is false.
class ListTileClicksCarrier {
public:
    virtual ~ListTileClicksCarrier() = default;
    [[nodiscard]] virtual ListTileClickNotifier* carriedClicks() const = 0;
};

// The notifier of the nearest tile above `element` that carries one (tiles that do not are looked
// through), or nullptr. O(depth).
[[nodiscard]] ListTileClickNotifier* listTileClicksAbove(const ControlElement& element);

} // namespace kelvane::ui
