#pragma once

#include <string>
#include <vector>

namespace game {

// The panel framework's templates. Panels are built by layout code; the
// configuration names which panel types the game offers and the generic
// templates.
class UiConfig {
public:
    // One panel type name per panel that can be shown ("MainScreen").
    std::vector<std::string> panelInstances;
    std::string prefabScreen;
    std::string prefabPopup;
    std::string prefabButton;

    friend bool operator==(const UiConfig&, const UiConfig&) = default;
};

}  // namespace game
