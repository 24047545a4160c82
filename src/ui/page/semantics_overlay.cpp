/*
 * Paints an outline and a label over each item below the watched item that labelOf gives a label.
 * The overlay sits above everything and takes no mouse buttons. The constructor fits it to its
 * parent and keeps it fitted, and itemChange connects refresh to each frame of the window it is
 * in. refresh collects the entries recursively and calls update only when the list differs from
 * the last one, and paint draws from that stored list.
 */
#include "ui/page/semantics_overlay.h"

#include <QPainter>
#include <QTextDocument>
#include <QQuickWindow>
#include <QtQuick/private/qquickaccessibleattached_p.h>

namespace kelvane::ui {
namespace {

// Far above the views, the offstage controls and the loading page.
constexpr double kOverlayZ = 1e6;
const QColor kOutline(0x30, 0x60, 0xE0, 0xC0);
const QColor kFill(0x30, 0x60, 0xE0, 0x20);
const QColor kLabel(0x10, 0x20, 0x60);
constexpr int kLabelPixelSize = 11;
constexpr qreal kLabelInset = 2;

// Roles not listed give an empty name, so labelOf goes on to check for text.
QString roleName(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button: return QStringLiteral("button");
    case QAccessible::CheckBox: return QStringLiteral("checkbox");
    case QAccessible::RadioButton: return QStringLiteral("radio button");
    case QAccessible::Graphic: return QStringLiteral("image");
    case QAccessible::ProgressBar: return QStringLiteral("progress bar");
    case QAccessible::Slider: return QStringLiteral("slider");
    case QAccessible::EditableText: return QStringLiteral("text field");
    case QAccessible::Link: return QStringLiteral("link");
    default: return {};
    }
}

} // namespace

SemanticsOverlay::SemanticsOverlay(QQuickItem* watched, QQuickItem* parent)
    : QQuickPaintedItem(parent), m_watched(watched)
{
    setObjectName(QStringLiteral("semanticsOverlay"));
    setZ(kOverlayZ);
    setAcceptedMouseButtons(Qt::NoButton); // it only shows; input goes to what is below
    // The overlay follows its parent's size; without a parent it keeps the size it has.
    auto fit = [this] {
        if (parentItem())
            setSize(parentItem()->size());
    };
    if (parent) {
        connect(parent, &QQuickItem::widthChanged, this, fit);
        connect(parent, &QQuickItem::heightChanged, this, fit);
    }
    fit();
    // An overlay made inside a window is connected to that window's frames at once.
    if (window())
        itemChange(ItemSceneChange, ItemChangeData(window()));
    refresh();
}

void SemanticsOverlay::itemChange(ItemChange change, const ItemChangeData& value)
{
    if (change == ItemSceneChange) {
        // Drops the old window's connection, so a window the overlay has left no longer refreshes
        // it.
        disconnect(m_frames);
        // After a frame: what it showed may have moved. A repaint only follows a change, so the
        // overlay does not keep the window drawing.
        if (value.window)
            m_frames = connect(value.window, &QQuickWindow::afterAnimating, this, &SemanticsOverlay::refresh);
    }
    QQuickPaintedItem::itemChange(change, value);
}

QString SemanticsOverlay::labelOf(const QQuickItem* item)
{
    // The accessible name comes first, then the role's name, and only then shown text.
    if (const auto* attached = QQuickAccessibleAttached::attachedProperties(item)) {
        if (!attached->name().isEmpty())
            return attached->name();
        if (QString role = roleName(attached->role()); !role.isEmpty())
            return role;
    }
    // Texts speak their text; one drawn invisible only measures for another.
    if (item->inherits("QQuickText") || item->inherits("QQuickTextEdit")) {
        // Text drawn fully transparent gives no label.
        if (item->property("color").value<QColor>().alpha() == 0)
            return {};
        const QString text = item->property("text").toString();
        // HTML is stripped when the format is rich or the text looks rich; simplified() collapses
        // whitespace, so "  Save\n file " becomes "Save file".
        const bool rich = item->property("textFormat").toInt() == Qt::RichText || Qt::mightBeRichText(text);
        return (rich ? QQuickAccessibleAttached::stripHtml(text) : text).simplified();
    }
    return {};
}

void SemanticsOverlay::collect(QQuickItem* item, std::vector<Entry>& out) const
{
    // Returning before the recursion skips a hidden or transparent item's whole subtree, and the
    // overlay's own subtree too.
    if (item == this || !item->isVisible() || item->opacity() <= 0)
        return;
    if (const QString label = labelOf(item); !label.isEmpty()) {
        // An item with no area is not outlined, but its children are still visited.
        const QRectF rect = item->mapRectToItem(this, QRectF(0, 0, item->width(), item->height()));
        if (!rect.isEmpty())
            out.push_back({rect, label});
    }
    // Depth-first with parents before children, so children's outlines are painted over their
    // parents'.
    for (QQuickItem* child : item->childItems())
        collect(child, out);
}

void SemanticsOverlay::refresh()
{
    std::vector<Entry> entries;
    if (m_watched)
        collect(m_watched, entries);
    // An unchanged list means no repaint, so idle frames cost only the walk.
    if (entries == m_entries)
        return;
    m_entries = std::move(entries);
    update();
}

void SemanticsOverlay::paint(QPainter* painter)
{
    QFont font = painter->font();
    font.setPixelSize(kLabelPixelSize);
    painter->setFont(font);
    const QFontMetricsF metrics(font);
    for (const Entry& entry : m_entries) {
        painter->setPen(QPen(kOutline, 1));
        painter->setBrush(kFill);
        // The half-pixel inset keeps the 1-pixel pen inside the item's rectangle.
        painter->drawRect(entry.rect.adjusted(0.5, 0.5, -0.5, -0.5));
        painter->setPen(kLabel);
        const QRectF textRect = entry.rect.adjusted(kLabelInset, kLabelInset, -kLabelInset, -kLabelInset);
        // Labels too long for the box are cut with an ellipsis at the right.
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop,
                          metrics.elidedText(entry.label, Qt::ElideRight, textRect.width()));
    }
}

} // namespace kelvane::ui
