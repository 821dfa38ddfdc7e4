#pragma once

#include <string>

namespace game {

// What each rewarded placement gives the player, in the words the ad card shows
// ("Watch the video to get ..."); the card never shows the placement's id.
class AdCardWords {
public:
    AdCardWords() = delete;

    // Empty for a placement it does not know: the card then speaks of "your reward".
    static std::string Grants(const std::string& placement);
};

}  // namespace game
