#pragma once

#include <string_view>

namespace game {

// Fixed texts and keys of the game.
class GameConst {
public:
    GameConst() = delete;

    static constexpr std::string_view NetworkNotAvailble = "Network connection failed. Please try again later.";
    static constexpr std::string_view FeedbackThanks = "Thank you for your feedback!";
    // Unused: the mediation key comes from the game settings asset.
    static constexpr std::string_view IronSourceAppKey = "";
    // The attribution service's developer key.
    static constexpr std::string_view AppflyerAppKey = "Qh7TnWp2LxvRk9BdYc4FzJ";
};

}  // namespace game
