#pragma once
// The page's locales put in force for the application. The current locale becomes Qt's default
// locale, so every QLocale() in the controls and QML's Qt.locale() format numbers and dates with
// it, and the QML engine's user-interface language. Without a current locale the locale that was
// in force before the page set one comes back (the system's, unless someone else chose another).
//
// Layout direction is not taken from the locale: the page's "rtl" attribute decides it, and a
// locale must not turn a left-to-right page around behind the program's back.

#include "core/value/locale.h"

#include <QLocale>

#include <optional>

class QJSEngine;

namespace kelvane::ui {

class PageLocale {
public:
    explicit PageLocale(QJSEngine& engine);
    // Restores the locale that was in force before the page set one.
    ~PageLocale();
    PageLocale(const PageLocale&) = delete;
    PageLocale& operator=(const PageLocale&) = delete;

    // O(supported locales); nothing happens when the configuration is the one in force.
    void apply(const LocaleConfiguration& configuration);

    [[nodiscard]] const LocaleConfiguration& configuration() const { return m_configuration; }
    // The page's current locale, when it names one.
    [[nodiscard]] std::optional<QLocale> currentLocale() const { return m_current; }

    // "de", "DE" → de_DE; a language Qt does not know gives nullopt.
    [[nodiscard]] static std::optional<QLocale> toQLocale(const Locale& locale);

private:
    void restore();

    QJSEngine& m_engine;
    LocaleConfiguration m_configuration;
    std::optional<QLocale> m_current;
    // What was in force before the page set a locale, while the page's is in force.
    std::optional<QLocale> m_previous;
    QString m_previousUiLanguage;
};

} // namespace kelvane::ui
