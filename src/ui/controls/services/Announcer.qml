import QtQuick

// One announcement of the semantics service: a zero-size object that draws nothing, made hidden
// and shown once its message is in. An announcement is told to assistive technology the way a
// desktop notification is: an object named by the message appears, which a screen reader hears as
// a notification (a tool tip for tool tips) and speaks at once. The priority goes in the
// description: the platform has no way to ask a screen reader to wait.
Item {
    id: root
    width: 0
    height: 0
    visible: false

    property string message
    property bool assertive: false
    property bool tooltip: false
    property bool rightToLeft: false

    LayoutMirroring.enabled: rightToLeft
    LayoutMirroring.childrenInherit: true
    Accessible.role: tooltip ? Accessible.ToolTip : Accessible.Notification
    Accessible.name: message
    Accessible.description: tooltip ? "" : assertive ? "assertive" : "polite"
}
