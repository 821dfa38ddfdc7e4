/*
 * Two separate maps keyed by panel type, one for layouts and one for the functions that open
 * panels; storing an empty value removes the entry.
 */
#include "game/ui/PanelLayouts.h"

#include <utility>

namespace game {

void PanelLayouts::Register(UiPanelType id, Prefab prefab) {
    if (!prefab) {
        layouts_.erase(id);
        return;
    }
    layouts_.insert_or_assign(id, std::move(prefab));
}

// Leaves the show function of `id` in place; RegisterShow with an empty function removes that one.
void PanelLayouts::Unregister(UiPanelType id) { layouts_.erase(id); }

Prefab PanelLayouts::Find(UiPanelType id) const {
    auto it = layouts_.find(id);
    return it != layouts_.end() ? it->second : Prefab();
}

bool PanelLayouts::Has(UiPanelType id) const { return layouts_.count(id) != 0; }

void PanelLayouts::RegisterShow(UiPanelType id, std::function<UIPanel*()> show) {
    if (!show) {
        shows_.erase(id);
        return;
    }
    shows_.insert_or_assign(id, std::move(show));
}

std::function<UIPanel*()> PanelLayouts::FindShow(UiPanelType id) const {
    auto it = shows_.find(id);
    return it != shows_.end() ? it->second : std::function<UIPanel*()>();
}

}  // namespace game
