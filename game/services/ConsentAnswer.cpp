/*
 * Builds the consent popup's heading and applies the player's answer. Without a current SDK the
 * answer is not forwarded, yet the record is still marked and the callback still runs.
 */
#include "game/services/ConsentAnswer.h"

#include "game/data/UserData.h"
#include "game/services/ServiceSdk.h"
#include "sdk/Sdk.h"
#include "sdk/ads/AdMediation.h"

namespace game {

std::string ConsentAnswer::Title(const std::string& gameName) { return "Thanks for playing\n\"" + gameName + "\""; }

void ConsentAnswer::OnConsentUpdate(bool agree, UserData& user, const std::function<void()>& onConsentUpdated) {
    if (sdk::Sdk* services = ServiceSdk::Current()) services->adMediation().SetConsent(agree);
    user.isConsentUpdated = true;
    if (onConsentUpdated) onConsentUpdated();
}

}  // namespace game
