#pragma once

#include <string>

#include "engine/math/Vector2.h"
#include "game/ui/PanelAnim.h"

namespace engine {
class CanvasGroup;
class Engine;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class QoButton;
class UIPanel;

// The generic frames panels are built on, for the portrait 1080 x 1920
// layout:
// - a popup: a dimmed backdrop over the whole screen, a rounded window with
//   a header ribbon carrying the title, a round close button on the window's
//   top-right corner and a content area; it grows in and shrinks out;
// - a screen: a full-screen page with a title bar, a back button and a
//   content area; it fades in and out.
// The root is stretched over its layer and built inactive, so the panel
// component added afterwards wakes once the panel manager has placed it.
//
//   Prefab PopupSetting::Layout() {
//       return Prefab("PopupSetting", [](engine::Engine& e) -> engine::GameObject& {
//           PanelFrame frame = PanelFrame::Popup(e, "PopupSetting", "SETTINGS");
//           auto& panel = frame.root->AddComponent<PopupSetting>();
//           frame.Attach(panel);          // the close button closes the panel
//           ... fill frame.content ...
//           return *frame.root;
//       });
//   }
struct PanelFrame {
    engine::GameObject* root = nullptr;
    // Fades the whole panel.
    engine::CanvasGroup* group = nullptr;
    // Dims the screen below a popup; the page colour of a screen.
    engine::Image* backdrop = nullptr;
    // The part that moves or scales: the popup's window, the screen's page.
    engine::RectTransform* window = nullptr;
    engine::Text* title = nullptr;
    QoButton* closeButton = nullptr;
    // Where the panel's own layout goes (stretched inside the window, below the title).
    engine::RectTransform* content = nullptr;
    PanelAnim* anim = nullptr;

    static constexpr engine::Vector2 kPopupSize{920.0f, 1180.0f};

    static PanelFrame Popup(engine::Engine& engine, const std::string& name, const std::string& title,
                            engine::Vector2 size = kPopupSize);
    static PanelFrame Screen(engine::Engine& engine, const std::string& name, const std::string& title);

    // The panel takes the frame's animator; the close button closes it.
    void Attach(UIPanel& panel) const;
};

}  // namespace game
