#pragma once

#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundBank.h"

namespace game {

// The game's clips by name, made from the sound bank once each, then shared.
//
// How they are made depends on where they will be heard:
// - OnFirstUse: synthesised the first time each is asked for (tools and tests);
// - InBackground: all synthesised on a worker thread from the start, shortest first, so the
//   frame that plays a sound finds it made (the music takes longest and comes last);
// - LengthOnly: nothing is synthesised; each clip has its true length and channels but no
//   samples, for runs that play to no device. Such a run records and times every sound
//   exactly as a run with the real clips would.
class SoundClipLibrary {
public:
    enum class Synthesis { OnFirstUse, InBackground, LengthOnly };

    SoundClipLibrary();
    explicit SoundClipLibrary(engine::SoundBank bank, Synthesis synthesis = Synthesis::OnFirstUse);
    // Waits for the clip the worker is making, if any (the rest are dropped).
    ~SoundClipLibrary();
    SoundClipLibrary(const SoundClipLibrary&) = delete;
    SoundClipLibrary& operator=(const SoundClipLibrary&) = delete;

    // Reads content/audio/sounds.json (throws engine::AudioError naming the file and field).
    static std::shared_ptr<SoundClipLibrary> Load(const std::filesystem::path& soundsJson,
                                                  Synthesis synthesis = Synthesis::OnFirstUse);

    // The clip of that name; null for a name the bank lacks (an empty name too). In the
    // background mode, waits for the worker when it has not made that clip yet.
    std::shared_ptr<const engine::AudioClip> Get(std::string_view name);
    // True when Get would not wait (also for names the bank lacks).
    bool Ready(std::string_view name) const;
    // A clip made elsewhere, under its own name (replaces a bank sound of that name).
    void Add(std::shared_ptr<const engine::AudioClip> clip);
    bool Has(std::string_view name) const;
    // Clips synthesised by this library so far.
    std::size_t renderedCount() const;
    Synthesis synthesis() const { return synthesis_; }

private:
    // One sound the worker makes; guarded by mutex_.
    struct Pending {
        const engine::SoundDescription* sound = nullptr;
        std::shared_ptr<const engine::AudioClip> clip;
        std::string error;  // told on the main thread, the first time the clip is asked for
        bool done = false;
    };

    void Work();
    const Pending* FindPending(std::string_view name) const;

    engine::SoundBank bank_;
    Synthesis synthesis_ = Synthesis::OnFirstUse;
    std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> clips_;
    std::size_t rendered_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable madeOne_;
    std::vector<Pending> pending_;
    std::size_t renderedInBackground_ = 0;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace game
