#pragma once

#include <functional>
#include <map>

#include "game/core/Prefab.h"
#include "game/ui/UiPanelType.h"

namespace game {

class UIPanel;

// The panel layouts by panel type. Each panel registers the builder of its
// own layout (a Prefab whose root carries the panel component, built
// inactive so the panel manager wakes it once it is placed):
//
//   gui.panelLayouts.Register(UiPanelType::PopupSetting, PopupSetting::Layout());
//
// The configuration's panel list decides which of them the game may show.
class PanelLayouts {
public:
    // Adds the layout of `id`, replacing an earlier one.
    void Register(UiPanelType id, Prefab prefab);
    void Unregister(UiPanelType id);
    // The layout of `id`; an empty prefab when there is none.
    Prefab Find(UiPanelType id) const;
    bool Has(UiPanelType id) const;
    std::size_t size() const { return layouts_.size(); }

    // How the panel of `id` opens itself (its static Show: its Instance and its set-up
    // come with it), for when the panel manager brings it back on its own.
    void RegisterShow(UiPanelType id, std::function<UIPanel*()> show);
    // Empty when the panel registered none.
    std::function<UIPanel*()> FindShow(UiPanelType id) const;

private:
    std::map<UiPanelType, Prefab> layouts_;
    std::map<UiPanelType, std::function<UIPanel*()>> shows_;
};

}  // namespace game
