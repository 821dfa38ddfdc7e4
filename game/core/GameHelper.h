#pragma once

#include <initializer_list>

#include "engine/core/GameObject.h"

namespace game {

// Small scene helpers. (The panel-type lookup lives with the panel framework.)
class GameHelper {
public:
    GameHelper() = delete;

    // Switches every object of the list on or off; absent entries are skipped.
    // Takes any range of GameObject pointers or Refs.
    template <class Range>
    static void SetActive(const Range& objects, bool on) {
        for (const auto& obj : objects)
            if (obj) obj->SetActive(on);
    }
    static void SetActive(std::initializer_list<engine::GameObject*> objects, bool on) {
        for (engine::GameObject* obj : objects)
            if (obj) obj->SetActive(on);
    }
};

}  // namespace game
