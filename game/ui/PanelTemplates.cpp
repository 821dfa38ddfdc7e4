/*
 * Keeps a prefab and an opening function per panel type, in two tables that are filled and cleared
 * independently.
 */
#include "game/ui/PanelTemplates.h"

#include <utility>

namespace game {

void PanelTemplates::Register(UiPanelType id, Prefab prefab) {
    // Empty prefabs are not stored, so Has doubles as a check that Register was last given a real
    // one.
    if (!prefab) {
        templates_.erase(id);
        return;
    }
    templates_.insert_or_assign(id, std::move(prefab));
}

void PanelTemplates::Unregister(UiPanelType id) { templates_.erase(id); }

Prefab PanelTemplates::Find(UiPanelType id) const {
    auto it = templates_.find(id);
    return it != templates_.end() ? it->second : Prefab();
}

bool PanelTemplates::Has(UiPanelType id) const { return templates_.count(id) != 0; }

void PanelTemplates::RegisterShow(UiPanelType id, std::function<UIPanel*()> show) {
    // An empty function clears the entry, and FindShow then returns an empty one, which callers
    // must test before calling.
    if (!show) {
        shows_.erase(id);
        return;
    }
    shows_.insert_or_assign(id, std::move(show));
}

std::function<UIPanel*()> PanelTemplates::FindShow(UiPanelType id) const {
    auto it = shows_.find(id);
    return it != shows_.end() ? it->second : std::function<UIPanel*()>();
}

}  // namespace game
