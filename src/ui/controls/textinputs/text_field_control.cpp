/*
 * Builds the text field's frame from an input decoration view, puts the editor and any named slot
 * children into it, and on each show fills a decoration state from the field and hands it to the
 * view with the theme. The state covers disabled, focus, text length, a positive maxLength, the
 * filled slots and the reveal eye. The base class sets the order: createFrame when items are made,
 * placeEditor after each editor build, and showFrame after configuring or editing.
 */
#include "ui/controls/textinputs/text_field_control.h"

#include "ui/element/skin_property.h"
#include "ui/style/icon_glyph.h"

namespace kelvane::ui {

TextFieldControl::~TextFieldControl() = default;

QQuickItem* TextFieldControl::createFrame(QQuickItem* parentItem)
{
    m_decoration = std::make_unique<InputDecorationView>(context(), parentItem);
    QQuickItem* piece = m_decoration->item();
    // Without a decoration item a bare item is the frame; m_slotStash then stays null, so apply
    // skips slot children and showFrame returns early.
    if (!piece)
        return new QQuickItem(parentItem);
    m_slotStash = new QQuickItem(piece);
    // Hidden, so slot children built under the stash are not shown from there.
    m_slotStash->setVisible(false);
    m_decoration->onOwnSuffixIconClicked([this] { toggleReveal(); });
    m_decoration->onContainerPressed([this] {
        // A press on the container focuses the editor unless it is disabled or already focused.
        if (editor() && editor()->isEnabled() && !editor()->hasActiveFocus())
            editor()->forceActiveFocus(Qt::MouseFocusReason);
    });
    return piece;
}

void TextFieldControl::placeEditor(QQuickItem* editorRoot)
{
    m_decoration->setEditor(editorRoot);
}

void TextFieldControl::apply(const ControlViewModel& viewModel)
{
    // The slot children first: the decoration shows a child instead of the text of its name.
    if (m_slotStash) {
        const auto slotChildren = decorationSlotChildren(viewModel.children);
        std::vector<ControlPtr> records;
        for (const auto& [name, record] : slotChildren)
            records.push_back(record);
        // Children are reconciled under the hidden stash in the order of slotChildren, so
        // elements[i] is the element of slotChildren[i].
        const auto& elements = reconcileChildren(records, m_slotStash);
        std::vector<std::string_view> filled;
        for (std::string_view slot : kDecorationSlots) {
            QQuickItem* child = nullptr;
            // For each known slot the last matching child wins; a slot with no child is placed
            // with null.
            for (std::size_t i = 0; i < slotChildren.size() && i < elements.size(); ++i)
                if (slotChildren[i].first == slot)
                    child = elements[i]->item();
            m_decoration->placeSlot(slot, child);
            if (child)
                filled.push_back(slot);
        }
        // Kept for showFrame, which reports these slots as filled in the decoration state.
        m_filledSlots = std::move(filled);
    }
    // The base runs last, so the showFrame it calls already sees the slots just placed.
    TextInputBase::apply(viewModel);
}

TextCapitalization TextFieldControl::capitalizationOf(const Control& c) const
{
    return parseTextCapitalization(attributeText(c, "capitalization"));
}

std::string TextFieldControl::accessibleNameOf(const Control& c) const
{
    return c.attrString("label", c.attrString("hintText", ""));
}

bool TextFieldControl::inError(const Control& c) const
{
    return !c.attrString("errorText", "").empty();
}

void TextFieldControl::showFrame(const Control& c)
{
    if (!m_decoration || !m_decoration->item())
        return;
    InputDecorationState state;
    state.disabled = isDisabled();
    state.focused = hasFocus();
    state.textLength = int(text().size());
    // Only a positive maxLength is passed; zero or a negative value sets no maximum.
    if (auto max = c.attrInt("maxLength"); max && *max > 0)
        state.maxLength = *max;
    state.filledSlots = m_filledSlots;
    // The eye: open while the password is hidden, crossed while it shows.
    if (showsRevealIcon())
        state.ownSuffixIcon = glyphOf(isRevealed() ? "visibility_off" : "visibility");
    m_shown = readInputDecoration(c, *this, state);
    m_decoration->show(m_shown, *themeObject());
    // The eye's accessible name follows the reveal state, matching the glyph chosen above.
    setSkinProperty(m_decoration->item(), "suffixIconName",
                    isRevealed() ? QStringLiteral("Hide password") : QStringLiteral("Show password"));
}

} // namespace kelvane::ui
