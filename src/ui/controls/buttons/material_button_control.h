#pragma once
// What the Material button kinds share (elevated, filled, filled tonal, text, outlined, icon,
// floating action, the pop-up menu button's face): one MaterialButton skin inside a box that can
// show the error box instead, the interaction layer's focus and per-state look, and the press,
// long-press and hover handlers with the events each kind sends.
//
// A kind says what it looks like (kindLook), what it shows (showFace) and which events it sends
// (the flags); the base reads the common attributes — "style", "url", "urlTarget", "autofocus",
// "focus" — in one place. The Material kinds are drawn by one C++ item (ButtonItem: its surface, its
// icon and its label, input handled in C++, calling the element directly), so that a button costs
// little more than its texts. Kinds with a QML skin of their own (the chip, the iOS-style button)
// name it; a skin that brings no background gets the container drawn by one ButtonSurfaceItem,
// and its signals reach the element through one receiver (ButtonSkinWatch).

#include "ui/controls/buttons/button_skin_watch.h"
#include "ui/element/control_element.h"
#include "ui/interaction/button_look.h"
#include "ui/interaction/control_focus.h"
#include "ui/items/layer_blend_effect.h"
#include "ui/layout/box_layout.h"
#include "ui/style/icon_glyph.h"

#include <memory>
#include <optional>
#include <string>

namespace kelvane::ui {

class ButtonItem;
class ButtonSkinWatch;
class ButtonSurfaceItem;

class MaterialButtonControl : public ControlElement, private ButtonSkinListener {
public:
    using ControlElement::ControlElement;
    ~MaterialButtonControl() override;

    // The skin (the button item, or a kind's QtQuick.Templates button), for tests; nullptr while
    // the error box shows.
    [[nodiscard]] QQuickItem* skin() const { return m_showingError ? nullptr : m_skin; }
    [[nodiscard]] QQuickItem* errorBox() const { return m_showingError ? m_errorBox : nullptr; }
    // The look the skin draws now.
    [[nodiscard]] const ButtonLook& look() const { return m_look; }
    // The container the element draws under the skin's content; nullptr for skins that draw
    // their own.
    [[nodiscard]] ButtonSurfaceItem* surface() const;

protected:
    // Which events the kind sends, and how it names them.
    struct Events {
        const char* longPress = "long_press"; // nullptr: none
        bool longPressAlways = false; // false: only with "onLongPress"
        bool hoverAlways = false;     // false: only with "onHover"
        bool focus = true;            // "focus" / "blur"
        bool hover = true;            // "hover" at all
    };

    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

    [[nodiscard]] virtual ButtonKindLook kindLook(const ControlViewModel& viewModel) const = 0;
    // Sets the skin's text, icon or content; returns an error message (and description) to show
    // the error box instead.
    struct Failure {
        std::string message;
        std::string description;
    };
    [[nodiscard]] virtual std::optional<Failure> showFace(const ControlViewModel& viewModel) = 0;
    [[nodiscard]] virtual Events events() const { return {}; }
    // What the kind's own attributes say per state ("hoverColor", "hoverElevation"…); the
    // "style" attribute wins over it member by member.
    [[nodiscard]] virtual std::optional<ButtonStyle> attributeStyle(const ControlViewModel&) const { return std::nullopt; }
    // The press: opens "url", then sends "click". Kinds with more to do override it.
    virtual void pressed();

    // For showFace: the label and the icon (nullopt: none), and the content child when the kind
    // shows one (nullptr: none). The content is built with the effective flags under the skin;
    // `more` are other children the kind places itself (a menu's items' own controls), built
    // with it and returned in their order.
    void setLabel(const std::string& text, const std::optional<GlyphText>& icon);
    std::vector<ControlElement*> setContent(const ControlPtr& content, const std::vector<ControlPtr>& more = {});
    [[nodiscard]] QQuickItem* skinItem() const { return m_skin; }
    // The C++ button item, for the kinds drawn by it (nullptr for a kind with a QML skin).
    [[nodiscard]] ButtonItem* face() const { return m_face; }
    // A colour role of the theme in force, as QML shows it (roles a scheme leaves open filled in).
    [[nodiscard]] Color roleColor(ColorRole role) const;
    // The look is resolved in the selected state too (a toggled icon button).
    void setSelectedState(bool selected) { m_selected = selected; }
    // Re-resolves the look for the skin's current states and hands it over.
    void updateLook();
    // The QML skin the kind draws with (empty: the C++ button item), and how the resolved look
    // reaches it (the Material properties by default).
    [[nodiscard]] virtual QString skinName() const { return {}; }
    virtual void drawLook(const ButtonLook& look);
    // The whole look on the C++ button item.
    void drawFace(const ButtonLook& look);
    // The container part of a look: on the surface, or handed to a skin that draws its own.
    void drawContainer(const ButtonLook& look);
    // "clipBehavior" of the kinds that clip a content child: anything but none cuts the content
    // to the button's outline.
    void setContentClip(bool clips);

private:
    void showError(const Failure& failure);
    // What the skin reports.
    void skinClicked() override { pressed(); }
    void skinLongPressed() override;
    void skinHoverChanged() override;
    void skinStatesChanged() override { updateLook(); }
    void skinPressed(QPointF at) override;
    void skinReleased() override;
    void skinResized() override { updateContentClip(); }
    // The rounded cut of a clipped content child, following the outline.
    void updateContentClip();

    BoxLayoutItem* m_box = nullptr;
    QQuickItem* m_skin = nullptr;
    ButtonItem* m_face = nullptr; // m_skin, when the kind is drawn by the C++ item
    QQuickItem* m_errorBox = nullptr;
    BoxLayoutItem* m_contentBox = nullptr;
    QPointer<ButtonSkinWatch> m_watch; // a QML skin's signals; a child of the skin
    QPointer<ButtonSurfaceItem> m_surface; // a child of the skin too
    bool m_clipsContent = false;
    std::unique_ptr<LayerBlendEffect> m_roundClip;
    double m_clipRadius = 0;
    bool m_showingError = false;
    std::unique_ptr<ControlFocus> m_focus;
    ButtonKindLook m_kindLook;
    std::optional<ButtonStyle> m_style;
    ButtonLook m_look;
    bool m_selected = false;
};

} // namespace kelvane::ui
