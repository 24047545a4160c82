# The buttons family's skins.
kelvane_add_skins(ElevatedButton.qml)
