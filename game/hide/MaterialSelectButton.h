#pragma once

#include <functional>
#include <memory>

#include "engine/relay/Relay.h"
#include "game/core/Prefab.h"
#include "game/data/CharacterMaterialConfig.h"
#include "game/hide/SelectButton.h"

namespace game {

class Character;
class PosePreviewPainter;

// One colour of the select screen: the character wears it at once.
class MaterialSelectButton : public SelectButton {
public:
    // A square card of `size` canvas units with its own canvas; built inactive.
    static Prefab Layout(float size, std::shared_ptr<PosePreviewPainter> painter);

    // Binds the button: drops every listener of its relay, listens with
    // `onSetMaterial`, shows the colour's swatch and hides the marker.
    void Init(Character& character, std::shared_ptr<const CharacterMaterialConfig> matConfig,
              std::function<void()> onSetMaterial);
    // The click action.
    void SetMaterial() { Press(); }

    const std::shared_ptr<const CharacterMaterialConfig>& MaterialConfig() const { return _materialConfig; }
    // Dispatched by every press, after the colour is set.
    engine::Relay<>& OnSetMaterial() { return Pressed(); }

protected:
    void Apply(Character& character) override;

private:
    std::shared_ptr<const CharacterMaterialConfig> _materialConfig;
};

}  // namespace game
