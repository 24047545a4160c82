#pragma once
// Forwards the Markdown view's signals (linkActivated, tapped) to its control.

#include <QObject>
#include <QString>

namespace kelvane::ui {

class MarkdownControl;

class MarkdownRelay final : public QObject {
    Q_OBJECT
public:
    MarkdownRelay(QObject* view, MarkdownControl& control);

public slots:
    void linkActivated(const QString& link);
    void tapped(const QString& link);

private:
    MarkdownControl& m_control;
};

} // namespace kelvane::ui
