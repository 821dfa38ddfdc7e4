/*
 * Turns the descriptions in a sound bank into shared clips and keeps them in clips_, where Get
 * looks first. In the background mode the constructor queues every sound in pending_ and a worker
 * fills the entries one by one; Get waits for the entry it needs and keeps the result in clips_.
 * The mutex covers those results, stop_ and the worker's count. clips_ and rendered_ are used
 * outside it, so the calls that touch them belong on one thread.
 */
#include "game/ui/SoundClipLibrary.h"

#include <algorithm>

#include "engine/audio/SoundBankReader.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"

namespace game {

SoundClipLibrary::SoundClipLibrary() = default;

SoundClipLibrary::SoundClipLibrary(engine::SoundBank bank, Synthesis synthesis)
    : bank_(std::move(bank)), synthesis_(synthesis) {
    if (synthesis_ != Synthesis::InBackground || bank_.empty()) return;
    // The entries point into bank_, so the bank must stay unchanged while they are in use.
    for (const auto& sound : bank_.sounds()) pending_.push_back({&sound, nullptr, {}, false});
    // Short effects first: a click or a shot is wanted soon and costs little; the music
    // loop costs most and can start a moment late.
    std::stable_sort(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) {
        return engine::SoundSynth::Length(*a.sound) < engine::SoundSynth::Length(*b.sound);
    });
    // Started last, because from here on pending_ must not grow or be reordered: the worker goes
    // by index and FindPending searches without the lock.
    worker_ = std::thread([this] { Work(); });
}

SoundClipLibrary::~SoundClipLibrary() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    // stop_ is looked at only between clips, so the join can last as long as the render in
    // progress. The modes without a worker have nothing to join.
    if (worker_.joinable()) worker_.join();
}

std::shared_ptr<SoundClipLibrary> SoundClipLibrary::Load(const std::filesystem::path& soundsJson, Synthesis synthesis) {
    return std::make_shared<SoundClipLibrary>(engine::SoundBankReader::ReadFile(soundsJson), synthesis);
}

// The worker reads only the bank (fixed once the library is made) and writes only pending_.
void SoundClipLibrary::Work() {
    for (std::size_t i = 0;; ++i) {
        const engine::SoundDescription* sound = nullptr;
        {
            std::lock_guard lock(mutex_);
            if (stop_ || i >= pending_.size()) return;
            sound = pending_[i].sound;
        }
        std::shared_ptr<const engine::AudioClip> clip;
        std::string error;
        // Rendered outside the lock, so Ready need not wait for a whole render. An exception that
        // left the thread's function would end the program, so its text is stored for Get to log.
        try {
            clip = std::make_shared<const engine::AudioClip>(engine::SoundSynth::Render(*sound));
        } catch (const std::exception& e) {
            error = e.what();
        }
        {
            std::lock_guard lock(mutex_);
            pending_[i].clip = std::move(clip);
            pending_[i].error = std::move(error);
            pending_[i].done = true;
            if (pending_[i].clip) ++renderedInBackground_;
        }
        madeOne_.notify_all();
    }
}

const SoundClipLibrary::Pending* SoundClipLibrary::FindPending(std::string_view name) const {
    auto it = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.sound->name == name; });
    return it == pending_.end() ? nullptr : &*it;
}

std::shared_ptr<const engine::AudioClip> SoundClipLibrary::Get(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    std::shared_ptr<const engine::AudioClip> clip;
    if (const Pending* pending = FindPending(name)) {
        std::unique_lock lock(mutex_);
        // Any finished clip wakes this wait, and the test on done sends it back to sleep until its
        // own entry is ready. A failed render sets done too, with a null clip.
        madeOne_.wait(lock, [&] { return pending->done; });
        if (!pending->clip) engine::Log::Error("[SoundClipLibrary] " + pending->error);
        clip = pending->clip;
    } else {
        const engine::SoundDescription* sound = bank_.Find(name);
        if (!sound) return nullptr;
        if (synthesis_ == Synthesis::LengthOnly) {
            clip = std::make_shared<const engine::AudioClip>(engine::SoundSynth::LengthOnly(*sound));
        } else {
            clip = std::make_shared<const engine::AudioClip>(engine::SoundSynth::Render(*sound));
            ++rendered_;
        }
    }
    // A clip that could not be made is asked for (and reported) once only.
    clips_.emplace(std::string(name), clip);
    return clip;
}

bool SoundClipLibrary::Ready(std::string_view name) const {
    if (clips_.find(name) != clips_.end()) return true;
    const Pending* pending = FindPending(name);
    // Without a worker pending_ is empty, so the answer is true even where Get would still have to
    // render the clip itself.
    if (!pending) return true;
    std::lock_guard lock(mutex_);
    return pending->done;
}

void SoundClipLibrary::Add(std::shared_ptr<const engine::AudioClip> clip) {
    if (!clip) return;
    // Get looks in clips_ before pending_ and the bank, so the added clip wins even over one the
    // worker has yet to make.
    clips_.insert_or_assign(clip->name(), std::move(clip));
}

bool SoundClipLibrary::Has(std::string_view name) const {
    return clips_.find(name) != clips_.end() || bank_.Find(name) != nullptr;
}

std::size_t SoundClipLibrary::renderedCount() const {
    std::lock_guard lock(mutex_);
    return rendered_ + renderedInBackground_;
}

}  // namespace game
