#pragma once
// The texts under one selection area, selectable together: each selectable text joins the group
// of the nearest area above its item. Qt Quick selects within one text item at a time, so the
// group keeps one selection in force — selecting in a text clears the others' — and reports the
// selected plain text whenever it changes (nullopt when nothing is selected). Copying is the
// focused text's own (Ctrl+C).

#include <QObject>
#include <QPointer>
#include <QQuickItem>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelvane::ui {

class SelectionGroup final : public QObject {
    Q_OBJECT
public:
    using Changed = std::function<void(const std::optional<std::string>& selected)>;
    // The group of `area` (a child object of it, going with it).
    SelectionGroup(QQuickItem* area, Changed changed);
    ~SelectionGroup() override;

    // The group of the nearest area at or above `item`, or nullptr. O(depth): areas are looked up
    // by item, not among an item's children (a long column has thousands).
    [[nodiscard]] static SelectionGroup* enclosing(const QQuickItem* item);

    // `text` (a QML TextEdit) joins; it leaves when it goes. O(1).
    void join(QQuickItem* text);
    [[nodiscard]] std::optional<std::string> selected() const { return m_last; }

private:
    void selectionChanged(QQuickItem* text);

    const QQuickItem* m_area;
    Changed m_changed;
    std::vector<QPointer<QQuickItem>> m_texts;
    std::optional<std::string> m_last;
    bool m_clearing = false;
};

} // namespace kelvane::ui
