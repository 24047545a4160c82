# The buttons family's skins.
kelvane_add_skins(Chip.qml Segment.qml SegmentedButton.qml CupertinoSegment.qml CupertinoSegmentedButton.qml)
