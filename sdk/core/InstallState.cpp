/*
 * Restores the identifiers and the ad consent answer from a JSON state file and makes up whichever
 * identifiers are empty. The constructor loads, fills the gaps and saves at most once; after that
 * only a changed consent answer writes the file again. A failed save is not acted on here, so the
 * values then live only in memory.
 */
#include "sdk/core/InstallState.h"

#include "engine/assets/ContentNode.h"
#include "engine/text/Clock.h"

namespace sdk {
namespace {

// The index range ends at the alphabet's size, so this counts on Range leaving out its upper
// bound. The generator comes by reference, so successive calls carry on one sequence.
std::string RandomText(engine::Random& random, std::string_view alphabet, int length) {
    std::string text;
    text.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i)
        text += alphabet[static_cast<std::size_t>(random.Range(0, static_cast<int>(alphabet.size())))];
    return text;
}

}  // namespace

InstallState::InstallState(const std::filesystem::path& dataDir, const engine::Clock& clock, engine::Random random)
    : file_(dataDir / kFileName) {
    // The result can be ignored: with no file or a refused one the fields stay empty and are
    // filled below.
    file_.Load(
        [this](const engine::ContentNode& root) {
            // Read into locals first: a refused file must leave nothing half taken.
            std::string analytics = root.Get<std::string>("analyticsInstanceId", "");
            std::string attribution = root.Get<std::string>("attributionId", "");
            std::string token = root.Get<std::string>("messagingToken", "");
            std::optional<bool> consent = root.Get<std::optional<bool>>("adConsent", std::nullopt);
            analyticsInstanceId_ = std::move(analytics);
            attributionId_ = std::move(attribution);
            messagingToken_ = std::move(token);
            adConsent_ = consent;
        },
        clock);
    bool made = false;
    // Each identifier is checked on its own, so a file lacking one keeps the others.
    if (analyticsInstanceId_.empty()) {
        analyticsInstanceId_ = RandomText(random, "0123456789abcdef", 32);
        made = true;
    }
    if (attributionId_.empty()) {
        // The attribution SDK's form: install time in milliseconds, a dash, 19 digits.
        const engine::DateTime utc = clock.UtcNow();
        const long long millis =
            (utc.ticks() - engine::DateTime::kUnixEpochTicks) / engine::DateTime::kTicksPerMillisecond;
        // The first digit comes from 1 to 9, so the 19-digit number never starts with zero.
        attributionId_ =
            std::to_string(millis) + "-" + RandomText(random, "123456789", 1) + RandomText(random, "0123456789", 18);
        made = true;
    }
    if (messagingToken_.empty()) {
        messagingToken_ = RandomText(random, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_", 22) +
                          ":APA91b" +
                          RandomText(random, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_", 134);
        made = true;
    }
    if (made) Save();
}

void InstallState::SetAdConsent(bool consent) {
    // An unset answer equals neither true nor false, so a first answer of false is still saved.
    if (adConsent_ == consent) return;
    adConsent_ = consent;
    Save();
}

void InstallState::Save() const {
    engine::JsonValue root = engine::JsonValue::MakeObject();
    root.Set("analyticsInstanceId", analyticsInstanceId_);
    root.Set("attributionId", attributionId_);
    root.Set("messagingToken", messagingToken_);
    root.Set("adConsent", adConsent_ ? engine::JsonValue(*adConsent_) : engine::JsonValue());
    file_.Save(root);
}

}  // namespace sdk
