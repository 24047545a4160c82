/*
 * Reads Qt's default locale formats to tell the pickers how dates and times are written.
 */
#include "ui/controls/pickers/picker_locale.h"

#include <QLocale>

namespace kelvane::ui {

std::pair<calendar::DateOrder, char> localeDateOrder()
{
    // Lowercased so that 'M' is found as 'm': "dd.MM.yyyy" gives d=0, m=3, y=6, so d < m means dmy
    // with '.' as separator.
    const QString format = QLocale().dateFormat(QLocale::ShortFormat).toLower();
    const qsizetype d = format.indexOf(QLatin1Char('d'));
    const qsizetype m = format.indexOf(QLatin1Char('m'));
    const qsizetype y = format.indexOf(QLatin1Char('y'));
    char separator = '/';
    for (const QChar c : format)
        if (c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('/')) {
            separator = char(c.unicode());
            break;
        }
    // A format lacking any of the three parts falls back to month-day-year; with no '.', '-' or
    // '/' the separator stays '/'.
    if (d < 0 || m < 0 || y < 0)
        return {calendar::DateOrder::mdy, separator};
    if (y < m && m < d)
        return {calendar::DateOrder::ymd, separator};
    if (d < m)
        return {calendar::DateOrder::dmy, separator};
    return {calendar::DateOrder::mdy, separator};
}

bool localeUses24Hours()
{
    const QString format = QLocale().timeFormat(QLocale::ShortFormat);
    // 24 hours only when there is no AM/PM marker ('a' or 'A') and the hour is written as 'H';
    // "h:mm AP" is 12-hour.
    return !format.contains(QLatin1Char('a'), Qt::CaseInsensitive) && format.contains(QLatin1Char('H'));
}

} // namespace kelvane::ui
