import QtQuick
import QtQuick.Templates as T

// The Material 3 buttons — elevated, filled, filled tonal, text, outlined, icon, floating action
// and the pop-up menu button's face — differ only in their numbers and colours, which the element
// resolves for the current state (ui/interaction/button_look.h) and sets here; this skin only
// draws them: elevation, container, outline, state layer, ripple, focus ring, and an icon and a
// label in the theme's label-large style, or the content item the element places in `holder`.
T.Button {
    id: control
    required property QtObject theme
    // Properties the element sets hold plain values, never bindings: a binding would take them back
    // when what it reads changes (a new theme).
    property color fillColor: "transparent"
    property color labelColor: "transparent"
    property color iconColor: "transparent"
    property color overlayColor: "transparent"
    property color rippleColor: "transparent"
    property color shadowColor: "transparent"
    property real elevation: 0
    property real borderWidth: 0
    property color borderColor: "transparent"
    property real shapeRadius: -1 // -1: a stadium
    property string iconText
    property string iconFamily
    property real iconSize: 18
    property bool hasTextStyle: false
    property font textStyleFont
    property bool hasContent: false
    property real minWidth: 64
    property real minHeight: 40
    property int fadeMs: 100
    readonly property Item holder: contentHolder
    readonly property real cornerRadius: shapeRadius < 0 ? height / 2 : Math.min(shapeRadius, height / 2)

    implicitWidth: Math.max(minWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(minHeight, implicitContentHeight + topPadding + bottomPadding)
    spacing: 8
    font: hasTextStyle ? textStyleFont : theme.labelLarge.font
    focusPolicy: Qt.TabFocus
    hoverEnabled: true
    Accessible.name: text

    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()
    onPressed: {
        ripple.active = true;
        ripple.item.press(pressX, pressY);
    }
    onReleased: if (ripple.item) ripple.item.release()
    onCanceled: if (ripple.item) ripple.item.release()

    contentItem: Item {
        implicitWidth: control.hasContent ? contentHolder.implicitWidth : label.implicitWidth
        implicitHeight: control.hasContent ? contentHolder.implicitHeight : label.implicitHeight
        Row {
            id: label
            visible: !control.hasContent
            anchors.centerIn: parent
            spacing: control.iconText.length > 0 && control.text.length > 0 ? control.spacing : 0
            Loader {
                active: control.iconText.length > 0
                visible: active
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: Text {
                    width: control.iconSize
                    height: control.iconSize
                    text: control.iconText
                    font.family: control.iconFamily
                    font.pixelSize: control.iconSize
                    color: control.iconColor
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
            Text {
                visible: control.text.length > 0
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                font: control.font
                color: control.labelColor
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
        }
        Item {
            id: contentHolder
            visible: control.hasContent
            anchors.fill: parent
            readonly property Item box: children.length > 0 ? children[0] : null
            implicitWidth: box ? box.implicitWidth : 0
            implicitHeight: box ? box.implicitHeight : 0
        }
    }
    // The elevation, the ripple and the focus ring are made only when first needed: most buttons
    // on a page are never pressed or focused, and the flat kinds cast no shadow.
    background: Item {
        implicitWidth: control.minWidth
        implicitHeight: control.minHeight
        Loader {
            anchors.fill: parent
            active: control.elevation > 0
            sourceComponent: Elevation {
                elevation: control.elevation
                shadowColor: control.shadowColor
                cornerRadius: control.cornerRadius
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: control.cornerRadius
            color: control.fillColor
            border.width: control.borderWidth
            border.color: control.borderColor
        }
        StateLayer {
            anchors.fill: parent
            radius: control.cornerRadius
            color: control.overlayColor
            fadeMs: control.fadeMs
        }
        Loader {
            id: ripple
            anchors.fill: parent
            active: false
            sourceComponent: Ripple {
                color: control.rippleColor
                cornerRadius: control.cornerRadius
            }
        }
        Loader {
            anchors.fill: parent
            active: control.visualFocus
            sourceComponent: FocusRing {
                shown: true
                cornerRadius: control.cornerRadius
                border.color: control.theme.secondary
            }
        }
    }
}
