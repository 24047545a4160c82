# The input decoration text inputs and dropdowns share.
kelvane_add_skins(InputDecoration.qml)
