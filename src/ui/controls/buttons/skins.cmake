# The buttons family's skins.
kelvane_add_skins(MaterialButton.qml CupertinoButton.qml Chip.qml Segment.qml SegmentedButton.qml CupertinoSegment.qml CupertinoSegmentedButton.qml)
