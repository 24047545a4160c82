# The pickers family's skins.
kelvane_add_skins(PickerButton.qml PickerField.qml DatePicker.qml TimePicker.qml Wheel.qml CupertinoWheels.qml)
