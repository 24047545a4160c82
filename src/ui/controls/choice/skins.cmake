# The choice family's skins.
kelvane_add_skins(Checkbox.qml CupertinoCheckbox.qml Switch.qml CupertinoSwitch.qml Radio.qml CupertinoRadio.qml
                  Slider.qml CupertinoSlider.qml RangeSlider.qml
                  Dropdown.qml DropdownMenu.qml)
