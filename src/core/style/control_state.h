#pragma once
// The interaction states a control can be in, any number at a time.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace kelvane {

enum class ControlState : std::uint8_t { hovered, focused, pressed, dragged, selected, scrolledUnder, disabled, error };

class ControlStates {
public:
    constexpr ControlStates() = default;
    constexpr ControlStates(std::initializer_list<ControlState> states)
    {
        for (ControlState s : states)
            m_bits |= bit(s);
    }

    [[nodiscard]] constexpr bool has(ControlState s) const { return (m_bits & bit(s)) != 0; }
    [[nodiscard]] constexpr ControlStates with(ControlState s) const { return ControlStates(std::uint16_t(m_bits | bit(s))); }
    [[nodiscard]] constexpr bool empty() const { return m_bits == 0; }

    friend constexpr bool operator==(ControlStates, ControlStates) = default;

private:
    constexpr explicit ControlStates(std::uint16_t bits) : m_bits(bits) {}
    static constexpr std::uint16_t bit(ControlState s) { return std::uint16_t(1u << unsigned(s)); }
    std::uint16_t m_bits = 0;
};

// The state a lower-case key names ("hovered", "scrolledunder"), or nullopt.
[[nodiscard]] std::optional<ControlState> controlStateFromKey(std::string_view lowerCaseKey);

} // namespace kelvane
