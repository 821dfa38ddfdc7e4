/*
 * Passes a haptic preset on to the sdk after a chain of lookups that starts at the current engine
 * and ends quietly at the first link that is absent. The player's setting is read before the sdk
 * is looked up, so with vibration off nothing is played. ToSdk then swaps the game's enum for the
 * sdk's.
 */
#include "game/ui/QoVibrate.h"

#include "engine/core/Engine.h"
#include "game/core/GameFlowLink.h"
#include "game/data/GameData.h"
#include "sdk/Sdk.h"
#include "sdk/haptics/HapticType.h"
#include "sdk/haptics/Haptics.h"

namespace game {

namespace {

// Matched by name rather than by a cast, so the numbers of the two enums need not agree. None and
// a value outside the enum both end at the last return.
sdk::HapticType ToSdk(QoHapticTypes type) {
    switch (type) {
        case QoHapticTypes::Selection:
            return sdk::HapticType::Selection;
        case QoHapticTypes::Success:
            return sdk::HapticType::Success;
        case QoHapticTypes::Warning:
            return sdk::HapticType::Warning;
        case QoHapticTypes::Failure:
            return sdk::HapticType::Failure;
        case QoHapticTypes::LightImpact:
            return sdk::HapticType::LightImpact;
        case QoHapticTypes::MediumImpact:
            return sdk::HapticType::MediumImpact;
        case QoHapticTypes::HeavyImpact:
            return sdk::HapticType::HeavyImpact;
        case QoHapticTypes::RigidImpact:
            return sdk::HapticType::RigidImpact;
        case QoHapticTypes::SoftImpact:
            return sdk::HapticType::SoftImpact;
        case QoHapticTypes::None:
            break;
    }
    return sdk::HapticType::None;
}

}  // namespace

void QoVibrate::Haptic(QoHapticTypes type) {
    engine::Engine* current = engine::Engine::Current();
    if (!current) return;
    const GameFlowLink* link = GameFlowLink::Find(*current);
    const GameData* data = link ? link->Data() : nullptr;
    if (!data || !data->setting.haptic) return;
    sdk::Sdk* services = current->FindSubsystem<sdk::Sdk>();
    if (!services || !services->configured()) return;
    services->haptics().Play(ToSdk(type));
}

}  // namespace game
