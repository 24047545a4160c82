#pragma once
// What the date and time picker dialogs share: in place a zero-size box; above the page a modal
// route of the overlay layer opened by the "open" protocol (ui/overlay/dialog_route.h), whose
// surface is the kind's skin. Only the user ends it: "open" turning false from the Python side
// leaves it open. However it ends, the state map's "open" is false again, "value" (the text of
// the picked value, or the kind's dismiss text) and "open" = "false" are written back, and then
// "change" (a value was confirmed) or "dismiss" is sent with the same text as data.
//
// A kind says which skin it draws, what it resets from the record at each opening (opened), how
// it shows its state (refresh, also after every build while open), and what "dismiss" carries.

#include "ui/element/control_element.h"
#include "ui/overlay/dialog_route.h"
#include "ui/style/icon_glyph.h"

#include <QVariantMap>

#include <memory>
#include <optional>
#include <string>

namespace kelvane::ui {

class BoxLayoutItem;

class PickerDialogControl : public ControlElement {
public:
    PickerDialogControl(ElementContext& context, std::string id, ControlElement* parent);
    ~PickerDialogControl() override;

    [[nodiscard]] DialogRoute& route() const { return *m_route; }
    // The dialog's skin while the route is open; nullptr otherwise.
    [[nodiscard]] QQuickItem* surface() const { return m_route && m_route->isShown() ? m_skin.data() : nullptr; }
    [[nodiscard]] WrapperChain wrapperChain() const override { return WrapperChain::base; }

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;
    [[nodiscard]] bool appliesSizeAttributes() const override { return false; }

    [[nodiscard]] virtual QString skinName() const = 0;
    // The skin was made (once): the kind connects its signals.
    virtual void skinCreated(QQuickItem* skin) = 0;
    // An opening: the dialog starts again from `record`.
    virtual void opened(const Control& record) = 0;
    // Shows the dialog's state in the skin.
    virtual void refresh(const Control& record) = 0;
    // What "dismiss" carries (and "value" takes) when the user leaves without a choice.
    [[nodiscard]] virtual std::string dismissText() const = 0;

    [[nodiscard]] QQuickItem* skin() const { return m_skin; }
    // Ends the dialog: with the picked value's text ("change"), or without a choice ("dismiss").
    void finish(std::optional<std::string> picked);
    // The user switched the entry mode: "entryModeChange" with the mode's name.
    void entryModeChanged(const std::string& mode);
    // Shows the state again (after a user action changed it).
    void refreshNow();
    // The route closes quietly and the skin goes: a kind calls it first in its destructor, so that
    // nothing the skin signals on its way out (focus leaving a field) reaches a half-gone kind.
    void releaseSkin();

private:
    void complete();

    std::unique_ptr<DialogRoute> m_route;
    BoxLayoutItem* m_box = nullptr;
    QPointer<QQuickItem> m_skin;
    std::optional<std::string> m_picked;
};

// A text attribute of the dialog, else its built-in text. O(log attributes).
[[nodiscard]] QString pickerText(const Control& record, const char* name, const char* fallback);
// An icon as the skins take it: {family, text} (both empty for none). O(1).
[[nodiscard]] QVariantMap glyphVariant(const std::optional<GlyphText>& glyph);

} // namespace kelvane::ui
