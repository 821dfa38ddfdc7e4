#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/core/Prefab.h"
#include "game/ui/UIPanel.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

// Announces the player's role at the start of a level ("You are hunter!"),
// then closes by itself and hands over to the caller once it has closed.
class RoleScreen : public UIPanel {
public:
    static inline engine::Ref<RoleScreen> Instance;

    static constexpr float kShowSeconds = 1.75f;

    engine::Ref<engine::Text> roleText;
    engine::Ref<engine::Image> bgGlow;
    // The panel behind the text; it pops in.
    engine::Ref<engine::Transform> banner;

    static RoleScreen* Show(const std::string& roleName, engine::Color bgGlowColor, std::function<void()> onClose);
    static Prefab Layout();

    UiPanelType GetId() const override { return UiPanelType::RoleScreen; }
    void OnDisappear() override;
    // The common close; OnCloseAnimComplete follows once the exit animation has ended.
    void Close() override;

    // The screen has finished closing: runs the caller's action once.
    void OnCloseAnimComplete();

protected:
    void Awake() override;

private:
    void Init(const std::string& roleName, engine::Color bgGlowColor, std::function<void()> onClose);

    std::function<void()> _onClose;
};

}  // namespace game
