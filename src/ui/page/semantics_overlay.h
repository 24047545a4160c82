#pragma once
// The accessibility debugger drawn over the page: every item that assistive technology would
// hear about (an item with an accessible name or role, or a text) gets a translucent outline with
// its label. It looks again after each frame and repaints only when what it shows changed.

#include <QPointer>
#include <QQuickPaintedItem>

#include <vector>

namespace kelvane::ui {

class SemanticsOverlay final : public QQuickPaintedItem {
    Q_OBJECT
public:
    struct Entry {
        QRectF rect; // in the overlay's coordinates
        QString label;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    // Shows the items below `watched` (not the overlay itself); fills `parent`.
    SemanticsOverlay(QQuickItem* watched, QQuickItem* parent);

    [[nodiscard]] const std::vector<Entry>& entries() const { return m_entries; }
    // Collects the entries again; repaints when they changed. O(items below `watched`).
    void refresh();

    void paint(QPainter* painter) override;

    // What an item tells assistive technology: its accessible name, else its role's name, else
    // the text it shows; empty when it tells nothing.
    [[nodiscard]] static QString labelOf(const QQuickItem* item);

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void collect(QQuickItem* item, std::vector<Entry>& out) const;

    QPointer<QQuickItem> m_watched;
    QMetaObject::Connection m_frames;
    std::vector<Entry> m_entries;
};

} // namespace kelvane::ui
