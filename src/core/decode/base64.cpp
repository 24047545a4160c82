#include "core/decode/base64.h"

#include <array>

namespace kelvane {
namespace {

constexpr int kInvalid = -1;

constexpr std::array<int, 256> makeAlphabet()
{
    std::array<int, 256> table{};
    for (int& v : table)
        v = kInvalid;
    for (int i = 0; i < 26; ++i) {
        table['A' + i] = i;
        table['a' + i] = 26 + i;
    }
    for (int i = 0; i < 10; ++i)
        table['0' + i] = 52 + i;
    table['+'] = table['-'] = 62;
    table['/'] = table['_'] = 63;
    return table;
}

constexpr std::array<int, 256> kAlphabet = makeAlphabet();

} // namespace

std::optional<std::vector<unsigned char>> decodeBase64(std::string_view text)
{
    std::size_t padding = 0;
    while (!text.empty() && text.back() == '=' && padding < 2) {
        text.remove_suffix(1);
        ++padding;
    }
    // A padded text is a whole number of 4-character groups; an unpadded one may not end in one lone character.
    if (padding > 0 && (text.size() + padding) % 4 != 0)
        return std::nullopt;
    if (text.size() % 4 == 1)
        return std::nullopt;

    std::vector<unsigned char> bytes;
    bytes.reserve(text.size() * 3 / 4);
    std::uint32_t accumulator = 0;
    int bits = 0;
    for (char c : text) {
        const int value = kAlphabet[static_cast<unsigned char>(c)];
        if (value == kInvalid)
            return std::nullopt;
        accumulator = (accumulator << 6) | std::uint32_t(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<unsigned char>(accumulator >> bits));
        }
    }
    // Leftover bits of the last character must be zero, or the text was not produced by an encoder.
    if (bits > 0 && (accumulator & ((1u << bits) - 1)) != 0)
        return std::nullopt;
    return bytes;
}

} // namespace kelvane
