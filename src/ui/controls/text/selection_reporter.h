#pragma once
// Watches a selectable text item (a QML TextEdit) and reports its selection as the JSON the
// "selection_change" event carries, once per distinct selection, and plain taps with no data.

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class QQuickItem;

namespace kelvane::ui {

struct TextSelection {
    int baseOffset = 0;   // where the selection started
    int extentOffset = 0; // where it ends: moves with the user
    std::string cause = "unknown";
    friend bool operator==(const TextSelection&, const TextSelection&) = default;
};

// {"text", "start", "end", "base_offset", "extent_offset", "affinity", "directional", "collapsed",
// "valid", "normalized", "cause"} for `selection` within `text`.
[[nodiscard]] std::string selectionJson(const std::string& text, const TextSelection& selection);

class SelectionReporter final : public QObject {
    Q_OBJECT
public:
    // `report` gets the event data: the selection JSON, or nullopt for a tap. `textOf` gives the
    // "text" of the JSON at the time of the change.
    using Report = std::function<void(std::optional<std::string> data)>;
    SelectionReporter(QQuickItem* textEdit, std::function<std::string()> textOf, Report report);

    // Reports only while enabled (the control asks for the events by being selectable).
    void setEnabled(bool enabled) { m_enabled = enabled; }
    // Takes the item's current selection as already reported (after the program replaced the text).
    void resync();

public slots:
    void selectionMoved();
    void tapped();

private:
    [[nodiscard]] TextSelection current() const;

    QPointer<QQuickItem> m_edit;
    std::function<std::string()> m_textOf;
    Report m_report;
    std::optional<TextSelection> m_last;
    bool m_enabled = true;
};

} // namespace kelvane::ui
