/*
 * Puts a page's locale configuration in force for the whole application. apply turns the current
 * locale into a QLocale, saves Qt's default locale and the engine's UI language the first time,
 * then sets both. restore puts the saved pair back and also runs from the destructor. An unchanged
 * configuration does nothing, and an unknown language keeps whatever locale is in force.
 */
#include "ui/page/page_locale.h"

#include "core/util/log.h"

#include <QJSEngine>

namespace kelvane::ui {

PageLocale::PageLocale(QJSEngine& engine) : m_engine(engine) {}

PageLocale::~PageLocale() { restore(); }

std::optional<QLocale> PageLocale::toQLocale(const Locale& locale)
{
    const QLocale::Language language = QLocale::codeToLanguage(QString::fromStdString(locale.languageCode));
    // A language code Qt cannot match gives AnyLanguage; unmatched script or country codes only
    // widen the locale to Any.
    if (language == QLocale::AnyLanguage)
        return std::nullopt;
    const QLocale::Script script =
        locale.scriptCode ? QLocale::codeToScript(QString::fromStdString(*locale.scriptCode)) : QLocale::AnyScript;
    const QLocale::Territory territory = locale.countryCode
                                             ? QLocale::codeToTerritory(QString::fromStdString(*locale.countryCode))
                                             : QLocale::AnyTerritory;
    return QLocale(language, script, territory);
}

void PageLocale::apply(const LocaleConfiguration& configuration)
{
    if (configuration == m_configuration)
        return;
    // Stored before conversion, so a configuration with an unknown language is not retried until
    // it changes.
    m_configuration = configuration;
    std::optional<QLocale> locale;
    if (configuration.currentLocale) {
        locale = toQLocale(*configuration.currentLocale);
        if (!locale)
            log::error("Page locale: unknown language \"" + log::excerpt(configuration.currentLocale->languageCode) +
                       "\"; the locale stays as it was");
    }
    if (!locale) {
        if (!configuration.currentLocale)
            restore();
        return;
    }
    // Only the first locale set saves the previous state, so after de then fr, restore brings back
    // the pre-page locale, not de.
    if (!m_previous) {
        m_previous = QLocale();
        m_previousUiLanguage = m_engine.uiLanguage();
    }
    m_current = locale;
    QLocale::setDefault(*locale);
    m_engine.setUiLanguage(locale->name());
    log::debug("Page locale: " + locale->name().toStdString());
}

void PageLocale::restore()
{
    m_current.reset();
    // Without a saved pair nothing was changed, so a second call, such as from the destructor
    // after an earlier restore, only clears the current locale.
    if (!m_previous)
        return;
    QLocale::setDefault(*m_previous);
    m_engine.setUiLanguage(m_previousUiLanguage);
    m_previous.reset();
}

} // namespace kelvane::ui
