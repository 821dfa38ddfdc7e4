#include "game/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace game {

std::string TypeName::Readable(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                          &std::free);
    return StripNamespaces(status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name()));
}

std::string TypeName::StripNamespaces(const std::string& demangled) {
    // The last "::" outside template brackets and parentheses ends the qualifier;
    // "(anonymous namespace)::" has parentheses at depth 0, so the depth counts both.
    int depth = 0;
    std::size_t cut = 0;
    for (std::size_t i = 0; i < demangled.size(); ++i) {
        const char c = demangled[i];
        if (c == '<' || c == '(') {
            ++depth;
        } else if (c == '>' || c == ')') {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < demangled.size() && demangled[i + 1] == ':') {
            cut = i + 2;
            ++i;
        }
    }
    return demangled.substr(cut);
}

}  // namespace game
