/*
 * Shows a short pop-up text for a kill, worded with a name drawn from the configured list. While
 * enabled, the component listens to the hub's OnHiderKilled; the event runs NotifKill, which
 * refreshes the list through Names(), draws one ready-made notice and plays a scale sequence.
 * Names() builds names_ and notices_ together, index for index, so it has to run before notices_
 * is read.
 */
#include "game/hunt/HiderKilledNotif.h"

#include "engine/core/Engine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/Utils.h"
#include "game/data/ConfigManager.h"

namespace game {

void HiderKilledNotif::OnEnable() {
    if (engine::Text* text = notif.get()) text->set_text("");
    Names();  // read with the screen, so the first kill does not wait for it
    if (EventGlobalManager* hub = Evm()) hub->OnHiderKilled.AddListener(this, &HiderKilledNotif::NotifKill);
}

void HiderKilledNotif::OnDisable() {
    if (EventGlobalManager* hub = EventGlobalManager::Existing())
        hub->OnHiderKilled.RemoveListener(this, &HiderKilledNotif::NotifKill);
}

std::string HiderKilledNotif::RandomName() {
    ConfigManager* cfg = ConfigManager::Instance();
    if (!cfg) return {};
    return Utils::GetRandomName(cfg->gameCfg.extraFeatureConfig.nameList);
}

const std::vector<std::string>& HiderKilledNotif::Names() {
    const ConfigManager* cfg = ConfigManager::Instance();
    if (!cfg) {
        names_.clear();
        // With the flag down, the next call that finds a config parses again even if the text is
        // unchanged. notices_ keeps its old entries here; the empty names_ is what stops NotifKill
        // from drawing one.
        namesParsed_ = false;
        return names_;
    }
    const std::string& source = cfg->gameCfg.extraFeatureConfig.nameList;
    // An empty list text equals the initial namesSource_, so the flag is needed to tell "parsed
    // and empty" from "not parsed yet".
    if (!namesParsed_ || source != namesSource_) {
        namesSource_ = source;
        names_ = Utils::ParseNames(namesSource_);
        notices_.clear();
        notices_.reserve(names_.size());
        for (const std::string& name : names_) notices_.push_back(name + kKilledSuffix);
        namesParsed_ = true;
    }
    return names_;
}

void HiderKilledNotif::NotifKill() {
    engine::Text* text = notif.get();
    if (!text) return;
    engine::Transform& t = text->transform();
    // A sequence left from a kill moments ago would keep scaling the same text against the new
    // one.
    engine::DOKill(t);
    // The same draw as picking a name, on texts made with the list.
    const int count = static_cast<int>(Names().size());
    if (count == 0)
        text->set_text(kKilledSuffix);
    else
        text->set_text(notices_[static_cast<std::size_t>(engine().random().Range(0, count))]);
    t.set_localScale(engine::Vector3::zero());
    // Grow 0.3 s, hold 1 s, shrink 0.3 s: a notice lasts 1.6 s and ends at scale zero, hidden
    // until the next kill.
    engine()
        .tweens()
        .NewSequence()
        .Append(engine::DOScale(t, 1.0f, kPopSeconds).SetEase(engine::Ease::OutBack))
        .AppendInterval(kHoldSeconds)
        .Append(engine::DOScale(t, 0.0f, kPopSeconds).SetEase(engine::Ease::InBack))
        .SetTarget(t);
}

}  // namespace game
