# The page family's skins.
kelvane_add_skins(LoadingPage.qml PageBackground.qml)
