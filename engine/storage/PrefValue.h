#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

// One stored preference. The alternative held is the type it was set with, so a
// read with another type can fall back to its default.
using PrefValue = std::variant<std::string, int, float>;

// Every preference by key; std::less<> lets lookups take a string_view.
using PrefTable = std::map<std::string, PrefValue, std::less<>>;

}  // namespace engine
