#pragma once
// The screens the boot sequence shows around the app: BlankScreen and BootScreen while preparing,
// ErrorScreen when starting or running failed. Each is a QML item in the default theme's colours
// and text styles.

#include <QString>
#include <QVariantMap>

#include <chrono>

class QQmlEngine;
class QQuickItem;

namespace kelvane::boot {

// How long "Copied to clipboard" stays on the error screen.
inline constexpr std::chrono::milliseconds kCopiedSnackBarDuration{4000};

inline constexpr auto kErrorStartingApp = "Error starting app";
inline constexpr auto kErrorRunningApp = "Error running app";

class BootScreens {
public:
    explicit BootScreens(QQmlEngine& engine);

    // Each returns the new screen, owned by `parent` and filling it; nullptr if its QML failed
    // (logged).
    QQuickItem* createBlankScreen(QQuickItem* parent);
    QQuickItem* createBootScreen(QQuickItem* parent);
    // "Copy" puts `text` on the clipboard and shows a snack bar.
    QQuickItem* createErrorScreen(const QString& title, const QString& text, QQuickItem* parent);

private:
    QQuickItem* create(const QString& name, QVariantMap properties, QQuickItem* parent);

    QQmlEngine& m_engine;
    QVariantMap m_style; // colours and fonts every screen takes
};

} // namespace kelvane::boot
