#pragma once
// Connects a signal of a QML item, named as text ("clicked()"), to a C++ callable. The relay is a
// child of the item and dies with it.

#include <QObject>

#include <functional>

namespace kelvane::ui {

class SignalRelay final : public QObject {
    Q_OBJECT
public:
    // Returns false (and connects nothing) when `sender` has no such signal.
    static bool connect(QObject* sender, const char* signature, std::function<void()> callback);

public slots:
    void fire()
    {
        if (m_callback)
            m_callback();
    }

private:
    SignalRelay(QObject* parent, std::function<void()> callback) : QObject(parent), m_callback(std::move(callback)) {}
    std::function<void()> m_callback;
};

} // namespace kelvane::ui
