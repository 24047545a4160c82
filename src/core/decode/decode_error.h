#pragma once
// The error every decoder raises for input it cannot accept (malformed JSON, a wrong JSON kind,
// a bad hexadecimal colour). It is caught where a control builds or a message is handled.

#include <stdexcept>
#include <string>

namespace kelvane {

class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace kelvane
