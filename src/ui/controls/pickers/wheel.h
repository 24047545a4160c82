#pragma once
// One wheel of the iOS-style pickers (skin "Wheel", on Qt Quick's tumbler): its rows — texts,
// numbers counted from a base, or controls' items — the row it stands on, the rows that may be
// picked, and the report of the row it comes to rest on. Drag with momentum and snapping, the
// mouse wheel and the arrow keys are the skin's; a press on the rows gives the wheel the keys; a row
// set from here is not reported back.
//
// WheelFrame is the picker around its wheels: background, the selection band across them, and the
// row that holds them.

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>

#include <functional>
#include <optional>

namespace kelvane::ui {

class ElementContext;

struct WheelLook {
    double itemExtent = 32;
    double magnification = 1.0;
    bool useMagnifier = false;
    double squeeze = 1.45;
    double diameterRatio = 1.07;
    double offAxisFraction = 0;
    bool looping = false;
};

class Wheel {
public:
    // `settled` hears the row the user brought the wheel to rest on (never the same row twice in a row).
    Wheel(ElementContext& context, QQuickItem* parent, std::function<void(int)> settled);
    ~Wheel();
    Wheel(const Wheel&) = delete;
    Wheel& operator=(const Wheel&) = delete;

    [[nodiscard]] QQuickItem* item() const { return m_skin; }
    void setLook(const WheelLook& look);
    void setLabels(const QStringList& labels);
    // Rows base, base + 1, … base + count - 1, written as numbers.
    void setNumbers(int base, int count);
    // Rows that are items of controls (centred in their rows).
    void setItems(const QList<QQuickItem*>& items);
    // Rows outside from..to are dimmed; -1 leaves that end open.
    void setEnabledRange(int from, int to);
    void setWidth(double width);
    // Moves to `row` (clamped into the rows) without reporting it.
    void setRow(int row);
    [[nodiscard]] int row() const;
    [[nodiscard]] int count() const;

private:
    void onSettled();

    QPointer<QQuickItem> m_skin;
    std::function<void(int)> m_settled;
    int m_reported = -1;
    bool m_applying = false;
};

} // namespace kelvane::ui
