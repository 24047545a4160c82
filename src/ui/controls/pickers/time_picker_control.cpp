/*
 * The Material time picker dialog, built on PickerDialogControl. Each build takes the record's
 * time, or the local time now, into m_build. Each opening copies it into m_initial, which dismiss
 * reports, and into m_time, which the dial, the step buttons, the AM/PM choice and the two typed
 * fields change. refresh pushes m_time, the dial's labels and hand, and the fields' decorations
 * into the skin after every change. confirm sends the time as "change"; in input mode it reads the
 * fields first and keeps the dialog open with an error when they make no time.
 */
#include "ui/controls/pickers/time_picker_control.h"

#include "core/calendar/calendar.h"
#include "core/decode/attribute.h"
#include "core/util/text.h"
#include "ui/controls/pickers/picker_locale.h"
#include "ui/decoration/input_decoration.h"
#include "ui/element/signal_relay.h"
#include "ui/element/skin_property.h"
#include "ui/style/icon_glyph.h"
#include "ui/style/theme_object.h"

#include <QLocale>
#include <QVariantMap>

#include <cmath>

namespace kelvane::ui {
namespace {

constexpr int kHours = 24;
constexpr int kMinutes = 60;
constexpr double kHourDegrees = 30;  // 360 / 12
constexpr double kMinuteDegrees = 6; // 360 / 60
constexpr int kMinuteLabelStep = 5;  // the dial labels every fifth minute

// Zero-pads to two digits: 7 gives "07", while 12 stays "12".
QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

} // namespace

// The angle is first folded into [0, 360), so -30 gives 330. Minutes round to the nearest of 60
// steps: 357 gives lround(59.5) = 60, and 60 % 60 = 0. Hours round to one of 12 positions; with 24
// hours the inner ring adds 12 (90 inner gives 15), while in 12-hour mode the current half decides
// (90 gives 15 with pm, 3 without).
int TimePickerControl::dialValue(double angle, bool inner, bool minutes, bool use24, bool pm)
{
    angle = std::fmod(std::fmod(angle, 360.0) + 360.0, 360.0);
    if (minutes)
        return int(std::lround(angle / kMinuteDegrees)) % kMinutes;
    const int position = int(std::lround(angle / kHourDegrees)) % 12; // 0 at the top
    if (use24)
        return inner ? position + 12 : position; // the outer ring 00..11, the inner 12..23
    return position + (pm ? 12 : 0);
}

TimePickerControl::TimePickerControl(ElementContext& context, std::string id, ControlElement* parent)
    : PickerDialogControl(context, std::move(id), parent)
{
}

// releaseSkin runs first, so signals the skin sends while going cannot reach this half-destroyed
// kind.
TimePickerControl::~TimePickerControl() { releaseSkin(); }

void TimePickerControl::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    const auto value = c.attrTime();
    // Only hours 0..23 and minutes 0..59 are taken; anything else falls back to the local time
    // now, and it is logged only when a "value" attribute was given.
    if (value && value->hour >= 0 && value->hour < kHours && value->minute >= 0 && value->minute < kMinutes) {
        m_build = *value;
    } else {
        if (c.attr("value"))
            reportMalformedAttribute(c, "value", "not a time of day (hour:minute)");
        const auto now = calendar::localNow();
        m_build = {now.hour, now.minute};
    }
    // m_build is set before the base apply, which may open the route and so run opened, which
    // reads m_build.
    PickerDialogControl::apply(viewModel);
}

void TimePickerControl::skinCreated(QQuickItem* skin)
{
    // Dragging the dial updates the value live; releasing it also moves an hour pick on to the
    // minutes.
    SignalRelay::connect(skin, "dialMoved()", [this] { dialed(false); });
    SignalRelay::connect(skin, "dialReleased()", [this] { dialed(true); });
    SignalRelay::connect(skin, "hourSelected()", [this] {
        m_minuteMode = false;
        refreshNow();
    });
    SignalRelay::connect(skin, "minuteSelected()", [this] {
        m_minuteMode = true;
        refreshNow();
    });
    // Switches the half of the day and keeps the clock hour: 9 becomes 21 when PM is picked and 21
    // becomes 9 for AM; picking the half already in force changes nothing.
    SignalRelay::connect(skin, "periodPicked()", [this, skin] {
        const bool pm = skin->property("pickedPm").toBool();
        if (pm != (m_time.hour >= 12))
            m_time.hour = (m_time.hour + 12) % kHours;
        refreshNow();
    });
    SignalRelay::connect(skin, "stepped()", [this, skin] { step(skin->property("stepBy").toInt()); });
    SignalRelay::connect(skin, "entryModeToggled()", [this] { toggleEntryMode(); });
    SignalRelay::connect(skin, "cancelled()", [this] { finish(std::nullopt); });
    SignalRelay::connect(skin, "confirmed()", [this] { confirm(); });

    // The input mode's two fields, each in the shared input decoration.
    const char* holders[] = {"hourHolder", "minuteHolder"};
    const char* pieces[] = {"hourPiece", "minutePiece"};
    for (std::size_t i = 0; i < 2; ++i) {
        QQuickItem* holder = qvariant_cast<QQuickItem*>(skin->property(holders[i]));
        m_decorations[i] = std::make_unique<InputDecorationView>(context(), holder);
        m_fields[i] = context().createStyleItem(QStringLiteral("PickerField"), nullptr);
        if (m_fields[i])
            m_fields[i]->setParent(skin); // it goes with the dialog, before the theme it reads
        // A holder or field that could not be made is skipped; refresh and typedTime check for it,
        // and typedTime then yields no time.
        if (!m_decorations[i]->item() || !m_fields[i])
            continue;
        m_decorations[i]->setEditor(m_fields[i]);
        setSkinProperty(m_fields[i], "inputMethodHints", int(Qt::ImhDigitsOnly));
        setSkinProperty(m_fields[i], "horizontalAlignment", int(Qt::AlignHCenter));
        setSkinProperty(skin, pieces[i], QVariant::fromValue(m_decorations[i]->item()));
        // Enter in either field confirms; typing and focus changes refresh so the decoration
        // follows the text length and focus.
        SignalRelay::connect(m_fields[i], "accepted()", [this] { confirm(); });
        SignalRelay::connect(m_fields[i], "textEdited()", [this] { refreshNow(); });
        SignalRelay::connect(m_fields[i], "activeFocusChanged(bool)", [this] { refreshNow(); });
    }
}

void TimePickerControl::opened(const Control& record)
{
    // m_initial keeps the opening time for dismiss, and m_time is the copy the user edits; each
    // opening starts again on the hours.
    m_initial = m_build;
    m_time = m_build;
    m_minuteMode = false;
    // The locale is read at each opening, so a changed locale shows at the next one.
    m_use24 = localeUses24Hours();
    // Matched without case, with "dial" as the default; an unknown name is logged and then acts
    // like "dial": not input, and switching allowed.
    const std::string mode = text::toLower(record.attrString("timePickerEntryMode", "dial"));
    if (mode != "dial" && mode != "input" && mode != "dialonly" && mode != "inputonly")
        reportMalformedAttribute(record, "timePickerEntryMode", "not an entry mode");
    m_input = mode == "input" || mode == "inputonly";
    m_canSwitch = mode != "dialonly" && mode != "inputonly";
    m_showInputError = false;
    for (std::size_t i = 0; i < 2; ++i)
        if (m_fields[i]) {
            // In 12-hour mode 0 and 12 show as 12 and 13..23 as 1..11: 0 gives 12, 15 gives 3.
            const int hour = m_use24 ? m_time.hour : (m_time.hour % 12 == 0 ? 12 : m_time.hour % 12);
            setSkinProperty(m_fields[i], "text", twoDigits(i == 0 ? hour : m_time.minute));
        }
}

// Reports the time the dialog opened with, not where the user moved: opened at 09:30, turned to
// 10:15 and cancelled, it gives 09:30 formatted by formatTimeValue.
std::string TimePickerControl::dismissText() const { return calendar::formatTimeValue(m_initial); }

void TimePickerControl::refresh(const Control& record)
{
    QQuickItem* s = skin();
    if (!s)
        return;
    const bool pm = m_time.hour >= 12;
    const int shownHour = m_use24 ? m_time.hour : (m_time.hour % 12 == 0 ? 12 : m_time.hour % 12);
    setSkinProperty(s, "helpText", pickerText(record, "helpText", m_input ? "Enter time" : "Select time"));
    setSkinProperty(s, "hourText", twoDigits(shownHour));
    setSkinProperty(s, "minuteText", twoDigits(m_time.minute));
    setSkinProperty(s, "minuteMode", m_minuteMode);
    setSkinProperty(s, "inputMode", m_input);
    setSkinProperty(s, "canSwitch", m_canSwitch);
    setSkinProperty(s, "use24", m_use24);
    setSkinProperty(s, "pm", pm);
    const QLocale locale;
    setSkinProperty(s, "amText", locale.amText());
    setSkinProperty(s, "pmText", locale.pmText());
    // Only "landscape", in any case, sets landscape; any other orientation or none leaves it
    // false.
    const std::string orientation = text::toLower(record.attrString("orientation", ""));
    setSkinProperty(s, "landscape", orientation == "landscape");
    setSkinProperty(s, "switchIcon", glyphVariant(glyphOf(m_input ? "schedule" : "keyboard")));
    setSkinProperty(s, "switchLabel", m_input ? QStringLiteral("Switch to dial") : QStringLiteral("Switch to text input"));
    setSkinProperty(s, "cancelText", pickerText(record, "cancelText", "Cancel"));
    setSkinProperty(s, "confirmText", pickerText(record, "confirmText", "OK"));

    // The dial: twelve labels a ring (two rings for 24 hours), the hand on the value.
    QVariantList labels;
    // Each label carries its text, its angle on the dial, whether it sits on the inner ring, and
    // the value it stands for.
    auto label = [&labels](const QString& text, double angle, bool inner, int value) {
        QVariantMap l;
        l.insert(QStringLiteral("text"), text);
        l.insert(QStringLiteral("angle"), angle);
        l.insert(QStringLiteral("inner"), inner);
        l.insert(QStringLiteral("value"), value);
        labels.push_back(l);
    };
    int selected = 0;
    bool selectedInner = false;
    double handAngle = 0;
    // Minutes: twelve labels at 0, 5, .., 55, while the hand points at the exact minute, so 37
    // puts it at 222 degrees.
    if (m_minuteMode) {
        for (int m = 0; m < kMinutes; m += kMinuteLabelStep)
            label(twoDigits(m), m * kMinuteDegrees, false, m);
        selected = m_time.minute;
        handAngle = m_time.minute * kMinuteDegrees;
    } else if (m_use24) {
        for (int h = 0; h < 12; ++h)
            label(h == 0 ? QStringLiteral("00") : QString::number(h), h * kHourDegrees, false, h);
        for (int h = 12; h < kHours; ++h)
            label(QString::number(h), (h - 12) * kHourDegrees, true, h);
        selected = m_time.hour;
        selectedInner = m_time.hour >= 12;
        handAngle = (m_time.hour % 12) * kHourDegrees;
    } else {
        // 12 hours: one ring labelled 12, 1..11 whose values follow the current half, so in the
        // afternoon the label "3" stands for 15.
        for (int h = 0; h < 12; ++h)
            label(QString::number(h == 0 ? 12 : h), h * kHourDegrees, false, h + (pm ? 12 : 0));
        selected = m_time.hour;
        handAngle = (m_time.hour % 12) * kHourDegrees;
    }
    setSkinProperty(s, "dialLabels", labels);
    setSkinProperty(s, "selectedValue", selected);
    setSkinProperty(s, "handAngle", handAngle);
    setSkinProperty(s, "handInner", selectedInner);

    // The typed fields: "Hour" and "Minute" below them, the error when the time cannot be.
    const bool invalid = m_showInputError && !typedTime();
    const std::string captions[] = {record.attrString("hourLabelText", "Hour"), record.attrString("minuteLabelText", "Minute")};
    for (std::size_t i = 0; i < 2; ++i) {
        if (!m_decorations[i] || !m_decorations[i]->item() || !m_fields[i])
            continue;
        // Each field is described as a "textfield" record, so the shared input decoration reads
        // its helper and error texts as it does for text fields.
        Control field;
        field.id = record.id;
        field.type = "textfield";
        field.attrs.set("helpertext", captions[i]);
        if (invalid)
            field.attrs.set("errortext", i == 0 ? record.attrString("errorInvalidText", "Enter a valid time") : " ");
        setSkinProperty(m_fields[i], "accessibleName", i == 0 ? QStringLiteral("Hour") : QStringLiteral("Minute"));
        InputDecorationState state;
        // Focus and text length are read live from the field, which is why textEdited and focus
        // changes call refreshNow.
        state.focused = m_fields[i]->hasActiveFocus();
        state.textLength = int(m_fields[i]->property("text").toString().size());
        m_decorations[i]->show(readInputDecoration(field, *this, state), *themeObject());
    }
}

void TimePickerControl::dialed(bool released)
{
    QQuickItem* s = skin();
    if (!s)
        return;
    const double angle = s->property("dialAngle").toDouble();
    const bool inner = s->property("dialInner").toBool();
    // The current half of the day is passed so a 12-hour dial keeps AM or PM: at 14:00, dragging
    // to 90 degrees gives 15.
    const int value = dialValue(angle, inner, m_minuteMode, m_use24, m_time.hour >= 12);
    if (m_minuteMode)
        m_time.minute = value;
    else
        m_time.hour = value;
    // An hour picked on the dial moves on to the minutes.
    if (released && !m_minuteMode)
        m_minuteMode = true;
    refreshNow();
}

void TimePickerControl::step(int delta)
{
    // Steps wrap both ways: minute 58 + 5 gives 3, and hour 0 - 1 gives -1 % 24 = -1, then (-1 +
    // 24) % 24 = 23.
    if (m_minuteMode)
        m_time.minute = ((m_time.minute + delta) % kMinutes + kMinutes) % kMinutes;
    else
        m_time.hour = ((m_time.hour + delta) % kHours + kHours) % kHours;
    refreshNow();
}

std::optional<TimeOfDay> TimePickerControl::typedTime() const
{
    if (!m_fields[0] || !m_fields[1])
        return std::nullopt;
    const auto hour = text::parseInt(m_fields[0]->property("text").toString().toStdString());
    const auto minute = text::parseInt(m_fields[1]->property("text").toString().toStdString());
    // Both fields must parse as integers and the minute must be 0..59, else there is no time.
    if (!hour || !minute || *minute < 0 || *minute >= kMinutes)
        return std::nullopt;
    if (m_use24) {
        if (*hour < 0 || *hour >= kHours)
            return std::nullopt;
        return TimeOfDay{int(*hour), int(*minute)};
    }
    // 12-hour typing takes 1..12 and keeps the current half: "12" in the morning gives 0, "3" in
    // the afternoon gives 15.
    if (*hour < 1 || *hour > 12)
        return std::nullopt;
    return TimeOfDay{int(*hour % 12) + (m_time.hour >= 12 ? 12 : 0), int(*minute)};
}

void TimePickerControl::toggleEntryMode()
{
    if (!m_canSwitch)
        return;
    // Leaving input mode takes the typed time only if it makes one, else m_time stays; entering it
    // writes m_time into the fields so they start from the dial's value.
    if (m_input) {
        if (const auto typed = typedTime())
            m_time = *typed;
    } else {
        const int hour = m_use24 ? m_time.hour : (m_time.hour % 12 == 0 ? 12 : m_time.hour % 12);
        if (m_fields[0] && m_fields[1]) {
            setSkinProperty(m_fields[0], "text", twoDigits(hour));
            setSkinProperty(m_fields[1], "text", twoDigits(m_time.minute));
        }
    }
    m_input = !m_input;
    // The error is hidden so the new mode starts clean; entryModeChange carries "input" or "dial",
    // never the names of the locked modes.
    m_showInputError = false;
    refreshNow();
    entryModeChanged(m_input ? "input" : "dial");
}

void TimePickerControl::confirm()
{
    // In input mode a bad time keeps the dialog open and turns the error on, while a good one
    // replaces m_time; in dial mode m_time is sent as it is.
    if (m_input) {
        const auto typed = typedTime();
        if (!typed) {
            m_showInputError = true;
            refreshNow();
            return;
        }
        m_time = *typed;
    }
    finish(calendar::formatTimeValue(m_time));
}

} // namespace kelvane::ui
