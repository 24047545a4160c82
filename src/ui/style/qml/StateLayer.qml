import QtQuick

// The Material 3 state layer: a wash of the content colour over a pressable surface. Its colour
// arrives with its opacity for the current state (hover 8 %, focus and press 12 %: sys.state of
// the design tokens), resolved by the element; the layer fades between states.
Rectangle {
    id: layer
    property int fadeMs: 100 // sys.motion duration-short2
    color: "transparent"
    Behavior on color { ColorAnimation { duration: layer.fadeMs } }
}
