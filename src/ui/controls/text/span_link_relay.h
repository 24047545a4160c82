#pragma once
// Forwards a text item's link signals (linkActivated, linkHovered) to its text control.

#include <QObject>
#include <QString>

namespace kelvane::ui {

class TextControl;

class SpanLinkRelay final : public QObject {
    Q_OBJECT
public:
    SpanLinkRelay(QObject* textItem, TextControl& control);

public slots:
    void activated(const QString& link);
    void hovered(const QString& link);

private:
    TextControl& m_control;
};

} // namespace kelvane::ui
