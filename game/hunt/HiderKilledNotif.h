#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/QoBehaviour.h"

namespace engine {
class Text;
}

namespace game {

// "<name>\n killed!" popping up whenever any character dies, as if another
// player had made the kill.
class HiderKilledNotif : public QoBehaviour {
public:
    static constexpr const char* kKilledSuffix = "\n killed!";
    static constexpr float kPopSeconds = 0.3f;
    static constexpr float kHoldSeconds = 1.0f;

    engine::Ref<engine::Text> notif;

    void NotifKill();
    // A random name of the configured names list (empty without one).
    static std::string RandomName();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The configured list, parsed once per list text rather than on every kill.
    const std::vector<std::string>& Names();

    std::string namesSource_;
    std::vector<std::string> names_;
    std::vector<std::string> notices_;  // each name with the suffix
    bool namesParsed_ = false;
};

}  // namespace game
