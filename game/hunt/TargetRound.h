#pragma once

#include "engine/core/Ref.h"
#include "engine/relay/Relay.h"
#include "game/core/QoBehaviour.h"

namespace game {

class Target;

// A round played on range targets instead of hiders. The hunter's shot and the
// play screen reach it through this base, so hunt never names the mode that
// runs it.
class TargetRound : public QoBehaviour {
public:
    static inline engine::Ref<TargetRound> Instance;

    // Every target hit; every hit of a collider tagged "Head" (dispatched first).
    engine::Relay<> onTargetKill, onHeadShot;

    // A shot hit `target`. `isLast`: it was the last target standing.
    virtual void KillTarget(Target& target, bool isHeadShot, bool& isLast) = 0;
};

}  // namespace game
