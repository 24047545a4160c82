# The display family's skins.
kelvane_add_skins(Divider.qml VerticalDivider.qml Icon.qml Placeholder.qml ProgressBar.qml ProgressRing.qml)
