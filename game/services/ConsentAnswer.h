#pragma once

#include <functional>
#include <string>

namespace game {

class UserData;

// What the consent popup does with the player's answer, apart from its layout.
class ConsentAnswer {
public:
    ConsentAnswer() = delete;

    // "Thanks for playing", a line break, then the game's name in double quotes.
    static std::string Title(const std::string& gameName);
    // The answer goes to the ad-mediation SDK (only now); the record notes that it was
    // given, whatever it was; then the start sequence goes on.
    static void OnConsentUpdate(bool agree, UserData& user, const std::function<void()>& onConsentUpdated);
};

}  // namespace game
