# The layout family's skins.
kelvane_add_skins(Container.qml)
