#pragma once
// What the dialog-like kinds share (alert dialogs, bottom sheets, their iOS-style forms): in place
// a zero-size box (or the error box while an opening fails its content check); above the page a
// route of the overlay layer driven by the "open" protocol (ui/overlay/dialog_route.h), whose
// surface is the kind's skin holding a body of sections (sections_layout.h) filled with the
// control's children. The children exist while the route is open (and are built again at the next
// opening); while it is open every build fills the surface again from the current record.
//
// A kind says what it checks (checkContent), which skin it draws (skinName), how it fills the
// surface (fill) and how its route behaves (configure: barrier, dismissal, placement).

#include "ui/element/control_element.h"
#include "ui/overlay/dialog_route.h"

#include <memory>
#include <optional>
#include <string>

namespace kelvane::ui {

class BoxLayoutItem;
class SectionsLayoutItem;

class DialogControl : public ControlElement {
public:
    DialogControl(ElementContext& context, std::string id, ControlElement* parent);
    ~DialogControl() override;

    [[nodiscard]] DialogRoute& route() const { return *m_route; }
    // The route's surface while it is open; nullptr otherwise.
    [[nodiscard]] QQuickItem* surface() const { return m_route->isShown() ? m_surface.data() : nullptr; }
    [[nodiscard]] SectionsLayoutItem* body() const { return m_body; }
    // The error box shown in place while an opening fails its check; nullptr otherwise.
    [[nodiscard]] QQuickItem* errorBox() const;
    [[nodiscard]] WrapperChain wrapperChain() const override { return WrapperChain::base; }

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;
    [[nodiscard]] bool appliesSizeAttributes() const override { return false; }

    [[nodiscard]] virtual std::optional<std::string> checkContent(const ControlViewModel& viewModel) const = 0;
    [[nodiscard]] virtual QString skinName() const = 0;
    virtual void fill(const ControlViewModel& viewModel) = 0;
    virtual void configure(OverlayLayer::Popup& popup, const Control& record) const = 0;
    // The surface was made (once): a kind connects its signals here.
    virtual void surfaceCreated(QQuickItem*) {}

    // Builds `records` (visible ones) as the body's children; returns each one's item by position.
    std::vector<QQuickItem*> placeChildren(const std::vector<ControlPtr>& records);
    [[nodiscard]] QQuickItem* itemOf(const ControlPtr& record) const;
    // A plain text item drawn with the theme's `style` text style ("headlineSmall", "bodyMedium", …).
    QQuickItem* textItem(int slot, const std::string& text, const char* style, const QColor& color, int alignment);
    [[nodiscard]] QQuickItem* surfaceItem() const { return m_surface; }

private:
    void showError(const std::optional<std::string>& failure);
    void ensureSurface();

    std::unique_ptr<DialogRoute> m_route;
    std::optional<ControlViewModel> m_viewModel;
    BoxLayoutItem* m_box = nullptr;
    QPointer<QQuickItem> m_errorBox;
    QPointer<QQuickItem> m_surface;
    SectionsLayoutItem* m_body = nullptr;
    std::vector<QPointer<QQuickItem>> m_texts; // by slot
    std::unique_ptr<QObject> m_guard;
};

// The first "icon"/"title"/… child that counts, or nullptr; every "action" child that counts.
[[nodiscard]] ControlPtr slotChild(const ControlViewModel& viewModel, std::string_view name);
[[nodiscard]] std::vector<ControlPtr> slotChildren(const ControlViewModel& viewModel, std::string_view name);

} // namespace kelvane::ui
