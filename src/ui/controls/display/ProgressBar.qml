import QtQuick
import QtQuick.Templates as T

// A Material 3 linear progress indicator. Determinate: the active part grows from the start, the
// track fills the rest (after a gap, with a stop dot at the end, in the newer design).
// Indeterminate: a segment sweeps along the track. The colours default to the theme's progress
// indicator colours; the element sets them when the control names its own.
T.ProgressBar {
    id: control
    required property QtObject theme
    property color indicatorColor: theme.progressColor
    property color trackColor: theme.progressLinearTrackColor
    property color stopColor: indicatorColor
    property real barHeight: 4
    property real cornerRadius: 0
    property real trackGap: 0
    property real stopRadius: 0
    property string semanticsLabel
    property string semanticsValue
    // 0 … 1 over one sweep of the indeterminate segment.
    property real phase: 0

    from: 0
    to: 1
    implicitWidth: parent ? parent.width : 0
    implicitHeight: barHeight
    Accessible.name: semanticsLabel
    Accessible.description: semanticsValue

    NumberAnimation on phase {
        running: control.indeterminate && control.visible
        from: 0
        to: 1
        duration: 1800
        loops: Animation.Infinite
    }

    background: Item {}
    contentItem: Item {
        id: bar
        clip: true
        readonly property real activeWidth: control.indeterminate ? 0 : control.visualPosition * width
        readonly property real gap: activeWidth > 0 && activeWidth < width ? control.trackGap : 0
        // The indeterminate segment: enters from the start, leaves at the end.
        readonly property real sweepStart: (control.phase * 1.5 - 0.5) * width
        readonly property real sweepWidth: 0.5 * width

        Rectangle {
            objectName: "track"
            x: control.indeterminate ? 0 : bar.activeWidth + bar.gap
            width: Math.max(0, bar.width - x)
            height: bar.height
            radius: control.cornerRadius
            color: control.trackColor
        }
        Rectangle {
            objectName: "indicator"
            x: control.indeterminate ? Math.max(0, bar.sweepStart) : 0
            width: control.indeterminate
                   ? Math.max(0, Math.min(bar.width, bar.sweepStart + bar.sweepWidth) - x)
                   : bar.activeWidth
            height: bar.height
            radius: control.cornerRadius
            color: control.indicatorColor
        }
        Rectangle {
            objectName: "stop"
            visible: !control.indeterminate && control.stopRadius > 0 && control.trackGap > 0
            width: 2 * control.stopRadius
            height: width
            radius: control.stopRadius
            x: bar.width - bar.height / 2 - control.stopRadius
            y: (bar.height - height) / 2
            color: control.stopColor
        }
    }
}
