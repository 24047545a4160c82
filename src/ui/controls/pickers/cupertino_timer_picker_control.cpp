/*
 * Shows a countdown duration as wheels of hours, minutes and seconds, some hidden by the mode.
 * createItems makes all three wheels once in the frame's "row" item, each with a fixed width and
 * caption; apply shows those the mode needs, fills their labels by the intervals, and moves the
 * rows from "value" only when its text differs from the last one followed. Any wheel that settles
 * calls settled, which rebuilds whole seconds from the shown wheels' rows, writes them back as
 * "value" and sends "change". m_value is shared by both paths, so a record carrying the written
 * text back leaves the wheels where the user put them.
 */
#include "ui/controls/pickers/cupertino_timer_picker_control.h"

#include "core/calendar/calendar.h"
#include "core/decode/attribute.h"
#include "core/decode/colors.h"
#include "core/decode/geometry.h"
#include "core/util/text.h"
#include "ui/controls/pickers/cupertino_picker_control.h"
#include "ui/element/skin_property.h"
#include "ui/items/qt_values.h"
#include "ui/layout/box_layout.h"
#include "ui/style/theme_object.h"

namespace kelvane::ui {
namespace {
constexpr int kHours = 24;
constexpr int kSixty = 60;
constexpr double kColumnWidth = 100; // a number and its caption
// Indexed like Column: hours, minutes, seconds.
const char* const kCaptions[] = {"hours", "min", "sec"};
} // namespace

int readSixtyDivisor(const Control& control, const char* name)
{
    const auto value = control.attrInt(name);
    // An absent attribute is not logged and reads as 1.
    if (!value)
        return 1;
    // Zero or negative would break the row counts in apply; e.g. 7 leaves 60 % 7 = 4 and is
    // rejected, while 15 gives a wheel of 4 rows.
    if (*value <= 0 || kSixty % *value != 0) {
        reportMalformedAttribute(control, name, "not a divisor of 60");
        return 1;
    }
    return int(*value);
}

CupertinoTimerPickerControl::CupertinoTimerPickerControl(ElementContext& context, std::string id,
                                                         ControlElement* parent)
    : ControlElement(context, std::move(id), parent)
{
}

CupertinoTimerPickerControl::~CupertinoTimerPickerControl() = default;

Wheel* CupertinoTimerPickerControl::wheel(Column column) const
{
    // Hidden wheels still exist; m_shown alone decides whether a caller gets one.
    return m_shown[std::size_t(column)] ? m_wheels[std::size_t(column)].get() : nullptr;
}

QQuickItem* CupertinoTimerPickerControl::createItems(QQuickItem* parentItem)
{
    m_box = new BoxLayoutItem(parentItem);
    m_frame = context().createStyleItem(QStringLiteral("CupertinoWheels"), m_box);
    // Without the frame no wheels are made; apply returns at the same check, so later code can use
    // m_wheels without null checks.
    if (!m_frame)
        return m_box;
    m_box->setChild(m_frame);
    QQuickItem* row = qvariant_cast<QQuickItem*>(m_frame->property("row"));
    for (std::size_t i = 0; i < m_wheels.size(); ++i) {
        // The row argument is dropped: settled reads every wheel's row itself.
        m_wheels[i] = std::make_unique<Wheel>(context(), row, [this](int) { settled(); });
        if (QQuickItem* w = m_wheels[i]->item()) {
            w->setWidth(kColumnWidth);
            setSkinProperty(w, "caption", QString::fromLatin1(kCaptions[i]));
            setSkinProperty(w, "accessibleName", QString::fromLatin1(kCaptions[i]));
        }
    }
    return m_box;
}

void CupertinoTimerPickerControl::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    if (!m_frame)
        return;
    const std::string mode = text::toLower(c.attrString("mode", "hms"));
    if (mode != "hm" && mode != "ms" && mode != "hms")
        reportMalformedAttribute(c, "mode", "not one of hm, ms, hms");
    // "hm" hides seconds, "ms" hides hours, and "hms" or any logged bad mode shows all three; the
    // minutes wheel always shows.
    m_shown = {mode != "ms", true, mode == "ms" || (mode != "hm")};
    m_minuteInterval = readSixtyDivisor(c, "minuteInterval");
    m_secondInterval = readSixtyDivisor(c, "secondInterval");

    WheelLook look;
    look.itemExtent = c.attrDouble("itemExtent", 32.0);
    if (!(look.itemExtent > 0))
        look.itemExtent = 32.0;
    // Row counts and the value per row: a minute interval of 15 gives 4 rows labelled 0, 15, 30,
    // 45, and hours always give 24 rows of 0–23.
    const int counts[] = {kHours, kSixty / m_minuteInterval, kSixty / m_secondInterval};
    const int steps[] = {1, m_minuteInterval, m_secondInterval};
    for (std::size_t i = 0; i < m_wheels.size(); ++i) {
        QQuickItem* w = m_wheels[i]->item();
        if (!w)
            continue;
        w->setVisible(m_shown[i]);
        m_wheels[i]->setLook(look);
        QStringList labels;
        for (int n = 0; n < counts[i]; ++n)
            labels.push_back(QString::number(n * steps[i]));
        m_wheels[i]->setLabels(labels);
        w->setEnabled(!isDisabled());
    }
    setSkinProperty(m_frame, "itemExtent", look.itemExtent);
    const Alignment align = parseAlignment(c, "alignment").value_or(Alignment::center());
    m_box->setAlignment(BoxLayoutItem::Align{align.x, align.y});
    setSkinProperty(m_frame, "bandColor", tertiarySystemFill(themeObject()->dark()));
    const auto background = parseColor(&theme(), c, "bgColor");
    setSkinProperty(m_frame, "bgColor", background ? toQColor(*background) : QColor(Qt::transparent));

    // "value" sets the wheels whenever it changes (and when the intervals change what a row means).
    const std::optional<std::string> value = c.attrString("value");
    // The same attribute read as whole seconds; a negative is logged and read as 0.
    long long total = c.attrInt("value", 0); // whole seconds
    if (total < 0) {
        reportMalformedAttribute(c, "value", "a negative duration");
        total = 0;
    }
    // Compared as text, so an apply whose "value" is unchanged leaves the wheels on the user's
    // rows.
    if (value != m_value) {
        m_value = value;
        // Hours cap at 23, e.g. 90000 s (25 h) shows 23; 3725 s splits into 1 h, 2 min, 5 s.
        const long long h = std::min<long long>(total / 3600, kHours - 1);
        // Without an hours wheel the minutes hold whole hours too, up to the wheel's end.
        const long long m = m_shown[hours] ? total / 60 % kSixty : std::min<long long>(total / 60, kSixty - 1);
        const long long s = total % kSixty;
        m_wheels[hours]->setRow(m_shown[hours] ? int(h) : 0);
        // Integer division takes the row at or below the value: 7 minutes at an interval of 5 is
        // row 1, showing 5.
        m_wheels[minutes]->setRow(int(m / m_minuteInterval));
        // A hidden seconds wheel rests on row 0, and settled ignores it anyway.
        m_wheels[seconds]->setRow(m_shown[seconds] ? int(s / m_secondInterval) : 0);
    }
}

void CupertinoTimerPickerControl::settled()
{
    // Hidden wheels count as 0, and rows turn back into values by their interval, e.g. minutes row
    // 3 at 15 is 45.
    const int h = m_shown[hours] ? m_wheels[hours]->row() : 0;
    const int m = m_wheels[minutes]->row() * m_minuteInterval;
    const int s = m_shown[seconds] ? m_wheels[seconds]->row() * m_secondInterval : 0;
    const std::string text = std::to_string(calendar::durationSeconds(h, m, s));
    // Kept as the last text followed, so a record echoing it back does not make apply move the
    // wheels.
    m_value = text;
    context().backend().updateControlState(id(), {{"value", text}});
    sendEvent("change", text);
}

} // namespace kelvane::ui
