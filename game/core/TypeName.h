#pragma once

#include <string>
#include <typeinfo>

namespace game {

// Readable class names for log lines and object names: "EventGlobalManager",
// not a mangled symbol and not "game::EventGlobalManager".
class TypeName {
public:
    TypeName() = delete;

    template <class T>
    static std::string Of() {
        return Readable(typeid(T));
    }

    // The demangled name with the namespaces of the outermost name dropped
    // (template arguments keep theirs).
    static std::string Readable(const std::type_info& type);
    // Drops the namespace qualifiers of the outermost name in an already demangled text.
    static std::string StripNamespaces(const std::string& demangled);
};

}  // namespace game
