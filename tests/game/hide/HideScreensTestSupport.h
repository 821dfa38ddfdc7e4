/*
 * Gives the hide screen tests a small running game: Screens boots the splash scene, registers the
 * hide panels, then adds a main camera and a hider with a known set of poses and colours. A test
 * shows a screen for that hider, lets time pass with Step or Seconds and touches the screen with
 * Tap. The order in the constructor matters: the services are replaced before the splash loads,
 * and the managers are used only after it has loaded and stepped. The free functions at the end
 * read button and canvas state and accept null.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/data/ConfigManager.h"
#include "game/hide/CharacterPoseSelectScreen.h"
#include "game/hide/HidePanels.h"
#include "game/hide/HidePlayScreen.h"
#include "game/hide/MaterialSelectButton.h"
#include "game/hide/PoseSelectButton.h"
#include "game/hunt/Character.h"
#include "game/hunt/CharacterTemplate.h"
#include "game/ui/GUIManager.h"
#include "game/ui/QoButton.h"
#include "tests/game/flow/FlowTestSupport.h"

namespace hide_screens_test {

using game::Character;
using game::CharacterPoseSelectScreen;
using game::HidePlayScreen;
using game::MaterialSelectButton;
using game::PoseSelectButton;

// The looks a test hider offers, from the real pose and colour libraries: the
// first of each list suits its spot (two poses do), the rest do not.
inline const std::vector<std::string> kPoses = {"Crouch", "Sit", "LieFlat", "HandsUp", "Kneel"};
// The first and third of kPoses, so a fitting pose cannot be told by its place alone.
inline const std::vector<std::string> kFitPoses = {"Crouch", "LieFlat"};
inline const std::vector<std::string> kColours = {"GrassGreen", "BrickRed", "Sand", "SnowWhite", "Pink"};
inline const std::vector<std::string> kFitColours = {"GrassGreen"};

// The persistent half of the game over a fresh save, held at the consent
// gate so no level loads; the hide screens are registered, and a hider stands
// in front of the main camera.
class Screens {
public:
    explicit Screens(bool showHideTut = false) {
        launch.services().initRoundController = [](game::GameMode, const game::MapConfigGroup&) {};
        launch.services().showConsent = [](std::function<void()>) {};
        launch.LoadSplash();
        launch.Step();
        gm().data.user.showHideTut = showHideTut;
        game::RegisterHidePanels(gui());

        engine::GameObject& cam = engine().CreateGameObject("Main Camera");
        cam.set_tag("MainCamera");
        // Four units back from the origin and unrotated, the camera has the origin and larger z in
        // front of it.
        cam.transform().set_position({0.0f, 1.4f, -4.0f});
        camera = &cam.AddComponent<engine::Camera>();

        // The engine owns the hider; the pointer kept here is no longer usable once a test
        // destroys its object.
        character = &game::CharacterTemplate::Build(engine(), nullptr);
        character->canBePlayer = true;
        Offer(*character);
    }

    engine::Engine& engine() { return launch.engine; }
    game::GameManager& gm() { return *launch.gm(); }
    game::GUIManager& gui() { return *game::GUIManager::Instance(); }
    const game::ConfigManager& cfg() { return *game::ConfigManager::Instance(); }
    engine::Input& input() { return engine().Subsystem<engine::Input>(); }

    // Clears the four lists first, so a second call replaces the looks instead of adding to them.
    // Entries keep the order of the name lists, so an index means the same in both.
    void Offer(Character& c) {
        c.poseConfigs.clear();
        c.fitPoseConfigs.clear();
        c.materialConfigs.clear();
        c.fitMaterialConfigs.clear();
        for (const std::string& n : kPoses) c.poseConfigs.push_back(Pose(n));
        for (const std::string& n : kFitPoses) c.fitPoseConfigs.push_back(Pose(n));
        for (const std::string& n : kColours) c.materialConfigs.push_back(Colour(n));
        for (const std::string& n : kFitColours) c.fitMaterialConfigs.push_back(Colour(n));
    }
    // A name absent from the library fails the test with that name in the message, but the test
    // goes on with a null entry.
    std::shared_ptr<const game::CharacterPoseConfig> Pose(const std::string& name) {
        auto pose = cfg().FindPose(name);
        EXPECT_NE(pose, nullptr) << name;
        return pose;
    }
    std::shared_ptr<const game::CharacterMaterialConfig> Colour(const std::string& name) {
        auto colour = cfg().FindMaterial(name);
        EXPECT_NE(colour, nullptr) << name;
        return colour;
    }

    // Shown for the test hider, with a hunt starter that counts.
    CharacterPoseSelectScreen& ShowSelect() {
        CharacterPoseSelectScreen* screen = CharacterPoseSelectScreen::Show(*character);
        EXPECT_NE(screen, nullptr);
        // Replaced after Show, so that confirming adds to the count instead of starting a hunt. It
        // captures the fixture, which must therefore outlive any use of the screen.
        screen->startHunt = [this] { ++huntStarts; };
        return *screen;
    }

    void Step(int frames = 1) { launch.Step(frames); }
    void Seconds(float seconds) { launch.StepSeconds(seconds); }

    // A press and release at a screen point, as a finger would.
    void Tap(engine::Vector2 at) {
        // Press and release fall in separate frames, so the input sees one and then the other.
        input().QueuePointerDown(at);
        Step();
        input().QueuePointerUp(at);
        Step();
    }
    static engine::Vector2 CentreOf(const engine::Component& c) {
        return c.gameObject().GetComponent<engine::RectTransform>()->worldRect().center();
    }

    // Must stay above launch, which takes its path when constructed. Members are destroyed in
    // reverse, so the game also ends before its folder object does.
    flow_test::TempDir dir;
    flow_test::Launch launch{dir.path()};
    engine::Camera* camera = nullptr;
    Character* character = nullptr;
    int huntStarts = 0;
};

// A button that is active itself but sits under a hidden parent does not count as shown.
inline bool Shown(const game::QoButton* b) { return b && b->gameObject().activeInHierarchy(); }

inline bool Raised(const engine::Canvas* c) { return c && c->overrideSorting(); }

// Counts the selected buttons of a row. Empty references are passed over, so a row with nothing
// chosen, or no buttons, gives 0.
template <class Button>
int Markers(const std::vector<engine::Ref<Button>>& row) {
    return static_cast<int>(std::count_if(row.begin(), row.end(), [](const auto& b) { return b && b->IsSelected(); }));
}

}  // namespace hide_screens_test
