#pragma once
// The base of the kinds that show a row or column of destinations in one skin — the navigation
// bar, its iOS-style tab bar and the rail: a box holding the skin (or the error box), the
// destinations handed to the skin as a model, and the selection the skin reports.
//
// The skin declares `theme`, `destinations`, `selectedIndex` (-1: none), `activatedIndex` and the
// signal activated(); a kind sets its own look on top.

#include "ui/controls/navigation/destinations.h"
#include "ui/element/control_element.h"

#include <QPointer>

namespace kelvane::ui {

class BoxLayoutItem;

class DestinationBarControl : public ControlElement {
public:
    using ControlElement::ControlElement;
    ~DestinationBarControl() override;

    // The skin, for tests; nullptr while the error box shows.
    [[nodiscard]] QQuickItem* skin() const { return m_showingError ? nullptr : m_skin; }
    [[nodiscard]] QQuickItem* errorBox() const { return m_showingError ? m_errorBox : nullptr; }
    [[nodiscard]] std::optional<int> selectedIndex() const { return m_selected.value(); }
    [[nodiscard]] const std::vector<Destination>& destinations() const { return m_destinations; }

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

    [[nodiscard]] virtual QString skinName() const = 0;
    // The destinations' records among the children (the visible unnamed ones by default).
    [[nodiscard]] virtual std::vector<ControlPtr> destinationRecords(const ControlViewModel& viewModel) const;
    // The index kept when "selectedIndex" is absent (nullopt: none selected).
    [[nodiscard]] virtual std::optional<int> absentIndex() const { return 0; }
    // The kind's own attributes; may show the error box instead (then nothing else applies).
    virtual void applyKind(const ControlViewModel& viewModel) = 0;

    void showError(const QString& message, const QString& description);
    [[nodiscard]] QQuickItem* skinItem() const { return m_skin; }
    // Where the kind places elements it builds (leading, trailing): reconciled together.
    [[nodiscard]] QQuickItem* stash() const { return m_stash; }

private:
    void activated();

    BoxLayoutItem* m_box = nullptr;
    QPointer<QQuickItem> m_skin;
    QQuickItem* m_stash = nullptr;
    QQuickItem* m_errorBox = nullptr;
    bool m_showingError = false;
    SelectedIndex m_selected;
    std::vector<Destination> m_destinations;
};

} // namespace kelvane::ui
