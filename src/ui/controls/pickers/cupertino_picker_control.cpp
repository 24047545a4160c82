/*
 * Builds one iOS-style wheel whose rows are the control's visible children. createItems makes the
 * layout box, the styled "CupertinoWheels" frame, a hidden stash item and the Wheel inside the
 * frame's "row" item. Each apply reconciles the visible children under the stash, wraps each in a
 * holder, hands the holders to the wheel as rows, copies the look attributes and sets the frame's
 * band and background. The callback given to the wheel runs settled, which writes the row back as
 * "selectedindex" and sends "change" with it.
 */
#include "ui/controls/pickers/cupertino_picker_control.h"

#include "core/decode/colors.h"
#include "ui/element/named_children.h"
#include "ui/element/skin_property.h"
#include "ui/items/qt_values.h"
#include "ui/layout/box_layout.h"
#include "ui/style/theme_object.h"

namespace kelvane::ui {
namespace {
constexpr QRgb kTertiaryFillLight = 0x1E767680; // ARGB: iOS's tertiarySystemFill, #767680 at 12 %
constexpr QRgb kTertiaryFillDark = 0x3D767680;  // … at 24 %
} // namespace

// The theme's dark flag picks one of the two fills; fromRgba keeps the alpha held in the top byte.
QColor tertiarySystemFill(bool dark) { return QColor::fromRgba(dark ? kTertiaryFillDark : kTertiaryFillLight); }

CupertinoPickerControl::CupertinoPickerControl(ElementContext& context, std::string id, ControlElement* parent)
    : ControlElement(context, std::move(id), parent)
{
}

CupertinoPickerControl::~CupertinoPickerControl()
{
    m_wheel.reset(); // the rows' holders leave the wheel first
    // Reconciling against an empty list releases the child elements before their holders are
    // deleted; holders already gone read as null, and deleting null does nothing.
    reconcileChildren({}, m_stash);
    for (auto& holder : m_holders)
        delete holder.data();
}

QQuickItem* CupertinoPickerControl::createItems(QQuickItem* parentItem)
{
    m_box = new BoxLayoutItem(parentItem);
    m_frame = context().createStyleItem(QStringLiteral("CupertinoWheels"), m_box);
    // Child elements and their holders are made under this hidden item, so nothing shows until it
    // is placed in the wheel.
    m_stash = new QQuickItem(m_box);
    m_stash->setVisible(false);
    // Without the style item no wheel is made, and apply returns at once because m_wheel stays
    // null.
    if (!m_frame)
        return m_box;
    m_box->setChild(m_frame);
    QQuickItem* row = qvariant_cast<QQuickItem*>(m_frame->property("row"));
    // The callback passes the row the wheel settled on to settled.
    m_wheel = std::make_unique<Wheel>(context(), row, [this](int r) { settled(r); });
    if (QQuickItem* wheel = m_wheel->item())
        QObject::connect(m_frame, &QQuickItem::widthChanged, wheel, [this] { m_wheel->setWidth(m_frame->width() - 16); });
    return m_box;
}

void CupertinoPickerControl::apply(const ControlViewModel& viewModel)
{
    // Nothing to update when createItems found no style item or the wheel has no item.
    if (!m_wheel || !m_wheel->item())
        return;
    const Control& c = *viewModel.control;
    const bool dark = themeObject()->dark();

    // The rows: every visible child, each in a holder that sizes it to its natural size.
    std::vector<ControlPtr> records;
    for (const auto& child : viewModel.children)
        if (child->isVisible())
            records.push_back(child);
    const auto& elements = reconcileChildren(records, m_stash);
    // Holders pair with elements by index: new holders are added under the stash as needed, and
    // any past the element count are deleted and dropped, so each row has exactly one holder.
    while (m_holders.size() < elements.size())
        m_holders.emplace_back(new BoxLayoutItem(m_stash));
    QList<QQuickItem*> rows;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        QQuickItem* item = elements[i]->item();
        // The item moves into its holder, and the holder, not the item, becomes the wheel's row.
        item->setParentItem(m_holders[i]);
        m_holders[i]->setChild(item);
        rows.push_back(m_holders[i]);
    }
    for (std::size_t i = elements.size(); i < m_holders.size(); ++i)
        delete m_holders[i].data();
    m_holders.resize(elements.size());

    WheelLook look;
    look.itemExtent = c.attrDouble("itemExtent", 32.0);
    look.magnification = c.attrDouble("magnification", 1.0);
    look.useMagnifier = c.attrBool("useMagnifier", false);
    look.squeeze = c.attrDouble("squeeze", 1.45);
    look.diameterRatio = c.attrDouble("diameterRatio", 1.07);
    look.offAxisFraction = c.attrDouble("offAxisFraction", 0.0);
    look.looping = c.attrBool("looping", false);
    // The `!(x > 0)` form also catches NaN, so a zero, negative or NaN value falls back to its
    // default.
    if (!(look.itemExtent > 0))
        look.itemExtent = 32.0;
    if (!(look.squeeze > 0))
        look.squeeze = 1.45;
    if (!(look.diameterRatio > 0))
        look.diameterRatio = 1.07;
    m_wheel->setLook(look);
    m_wheel->setItems(rows);
    m_wheel->item()->setEnabled(!isDisabled());
    // E.g. a frame 10 wide gives the wheel 0 instead of -6.
    m_wheel->setWidth(std::max(0.0, m_frame->width() - 16));

    // The selection overlay: the first visible "selection_overlay" child, else the default band.
    const ControlPtr overlay = visibleChildNamed(viewModel.children, "selection_overlay");
    setSkinProperty(m_frame, "itemExtent", look.itemExtent);
    const auto band = parseColor(&theme(), c, "defaultSelectionOverlayBgcolor");
    // An absent or unreadable band colour falls back to the tertiary fill for the current theme.
    setSkinProperty(m_frame, "bandColor", band ? toQColor(*band) : tertiarySystemFill(dark));
    const auto background = parseColor(&theme(), c, "bgColor");
    setSkinProperty(m_frame, "bgColor", background ? toQColor(*background) : QColor(Qt::transparent));
    // The overlay child is one of the rows: it takes the band's place and draws itself.
    setSkinProperty(m_frame, "showBand", overlay == nullptr);

    // Set on the first apply only, so a later "selectedIndex" does not move the wheel off the
    // user's row.
    if (!m_initial) {
        m_initial = int(c.attrInt("selectedIndex", 0));
        m_wheel->setRow(*m_initial);
    }
}

void CupertinoPickerControl::settled(int row)
{
    // The same decimal text goes to the backend state and the event, e.g. row 3 gives "3".
    const std::string text = std::to_string(row);
    context().backend().updateControlState(id(), {{"selectedindex", text}});
    sendEvent("change", text);
}

} // namespace kelvane::ui
