#pragma once

namespace game {

// One page of the shop: its items, shown while its tab is chosen.
class ITabContent {
public:
    virtual ~ITabContent() = default;
    // Refreshes every item from the record.
    virtual void UpdateItemStatus() = 0;
    virtual void SetActive(bool active) = 0;
};

}  // namespace game
