/*
 * Splits a text at its first underscore only: "Panel_Main_Menu" gives the prefix "Panel" and the
 * content "Main_Menu".
 */
#include "game/core/StringExtensions.h"

namespace game {

std::string StringExtensions::GetPrefix(std::string_view text) {
    const std::size_t cut = text.find('_');
    return cut == std::string_view::npos ? std::string() : std::string(text.substr(0, cut));
}

std::string StringExtensions::GetContent(std::string_view text) {
    const std::size_t cut = text.find('_');
    return cut == std::string_view::npos ? std::string() : std::string(text.substr(cut + 1));
}

}  // namespace game
