#pragma once
// Environment variables handed to the Python program, in the order they are set.

#include <QString>

#include <vector>

namespace kelvane::host {

struct EnvironmentVariable {
    QString name;
    QString value;
    friend bool operator==(const EnvironmentVariable&, const EnvironmentVariable&) = default;
};
using EnvironmentVariables = std::vector<EnvironmentVariable>;

} // namespace kelvane::host
