# The shared QML pieces several kinds draw with.
kelvane_add_skins(Badge.qml ErrorBox.qml Surface.qml Tooltip.qml StateLayer.qml FocusRing.qml Ripple.qml Elevation.qml PopupMenu.qml)
