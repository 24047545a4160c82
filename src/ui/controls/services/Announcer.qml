import QtQuick

// The semantics service's announcer: a zero-size live region that draws nothing. Assistive
// technology hears its name as it changes; its role says how: an alert for assertive messages,
// a tooltip for tooltips, plain text otherwise.
Item {
    id: root
    width: 0
    height: 0

    property string message
    property bool assertive: false
    property bool tooltip: false
    property bool rightToLeft: false

    LayoutMirroring.enabled: rightToLeft
    LayoutMirroring.childrenInherit: true
    Accessible.role: tooltip ? Accessible.ToolTip : assertive ? Accessible.AlertMessage : Accessible.StaticText
    Accessible.name: message
    Accessible.description: assertive ? "assertive" : "polite"
}
