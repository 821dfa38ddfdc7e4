#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/relay/RelayListenerId.h"

namespace engine {

// The game's event: a list of listeners called synchronously by Dispatch.
//
// A listener is registered in one of three ways, each with its own identity:
//   relay.AddListener(&player, &Player::OnMoneyChange);   // (object, member function)
//   relay.AddListener(&OnMoneyChanged);                    // free or static function
//   relay.AddListener(this, [this](bool) { ... });         // (key, slot) for lambdas
//   relay.AddListener(this, 2, [this](bool) { ... });      // a second lambda of the same owner
// A listener whose identity is already present (persistent or one-time) is
// refused. When the object or key is an engine::Object the relay watches its
// lifetime and drops the listener once the object is gone.
//
// Dispatch calls the persistent listeners latest-added first, then the
// one-time listeners latest-added first, each removed just before its call.
// Listeners may add or remove listeners, or dispatch again, from inside a
// call: whatever is removed and not yet called is skipped, whatever is added
// waits for the next dispatch. Main thread only.
template <class... Args>
class Relay {
public:
    Relay() = default;
    ~Relay() { Release(); }

    // Listeners capture addresses; copying a relay would silently share them.
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;

    Relay(Relay&& other) noexcept : state_(std::move(other.state_)) {}
    Relay& operator=(Relay&& other) noexcept {
        if (this != &other) {
            Release();
            state_ = std::move(other.state_);
        }
        return *this;
    }

    // --- member functions: (object, method) ---

    template <class Obj, class Method>
    requires std::is_member_function_pointer_v<Method> && std::is_invocable_v<Method, Obj&, const Args&...>
    bool AddListener(Obj* object, Method method) { return AddMember(false, object, method); }

    template <class Obj, class Method>
    requires std::is_member_function_pointer_v<Method> && std::is_invocable_v<Method, Obj&, const Args&...>
    bool AddOnceListener(Obj* object, Method method) { return AddMember(true, object, method); }

    template <class Obj, class Method>
    requires std::is_member_function_pointer_v<Method>
    bool RemoveListener(Obj* object, Method method) {
        if (!object || !method) return false;
        return Remove(RelayListenerId::Member(static_cast<const void*>(object), method));
    }

    // --- free and static functions ---

    template <class Fn>
    requires std::is_function_v<Fn> && std::is_invocable_v<Fn*, const Args&...>
    bool AddListener(Fn* function) { return AddFunction(false, function); }

    template <class Fn>
    requires std::is_function_v<Fn> && std::is_invocable_v<Fn*, const Args&...>
    bool AddOnceListener(Fn* function) { return AddFunction(true, function); }

    template <class Fn>
    requires std::is_function_v<Fn>
    bool RemoveListener(Fn* function) {
        if (!function) return false;
        return Remove(RelayListenerId::Function(function));
    }

    // --- any callable under an explicit (key, slot) identity ---

    template <class Key, class Fn>
    requires(!std::is_function_v<Key>) &&
        (!std::is_member_pointer_v<std::remove_cvref_t<Fn>>)&&std::is_invocable_v<
            std::decay_t<Fn>&, const Args&...> bool AddListener(const Key* key, Fn&& callback) {
        return AddKeyed(false, key, 0, std::forward<Fn>(callback));
    }

    template <class Key, class Fn>
    requires(!std::is_function_v<Key>) && std::is_invocable_v<std::decay_t<Fn>&, const Args&...> bool AddListener(
                                              const Key* key, int slot, Fn&& callback) {
        return AddKeyed(false, key, slot, std::forward<Fn>(callback));
    }

    template <class Key, class Fn>
    requires(!std::is_function_v<Key>) &&
        (!std::is_member_pointer_v<std::remove_cvref_t<Fn>>)&&std::is_invocable_v<
            std::decay_t<Fn>&, const Args&...> bool AddOnceListener(const Key* key, Fn&& callback) {
        return AddKeyed(true, key, 0, std::forward<Fn>(callback));
    }

    template <class Key, class Fn>
    requires(!std::is_function_v<Key>) && std::is_invocable_v<std::decay_t<Fn>&, const Args&...> bool AddOnceListener(
                                              const Key* key, int slot, Fn&& callback) {
        return AddKeyed(true, key, slot, std::forward<Fn>(callback));
    }

    template <class Key>
    requires(!std::is_function_v<Key>) bool RemoveListener(const Key* key, int slot = 0) {
        if (!key) return false;
        return Remove(RelayListenerId::Keyed(static_cast<const void*>(key), slot));
    }

    // Removes every member-function and keyed listener of `owner`, e.g. when it
    // is disabled. Returns how many were removed.
    template <class Key>
    requires(!std::is_function_v<Key>) std::size_t RemoveListenersOf(const Key* owner) {
        if (!owner || !state_) return 0;
        const void* address = static_cast<const void*>(owner);
        std::size_t removed = 0;
        for (auto* list : {&state_->persistent, &state_->once}) {
            for (auto& entry : *list) {
                if (Live(*entry) && entry->id.owner() == address) {
                    Drop(*entry);
                    ++removed;
                }
            }
        }
        state_->Settle();
        return removed;
    }

    void RemoveAll(bool persistent = true, bool once = true) {
        if (!state_) return;
        if (persistent) DropAll(state_->persistent);
        if (once) DropAll(state_->once);
        state_->Settle();
    }

    void Dispatch(const Args&... args) {
        if (!state_) return;
        // A listener may destroy the relay itself (e.g. by destroying its
        // owner); the dispatch keeps the listener list alive until it returns.
        const std::shared_ptr<State> hold = state_;
        State& state = *hold;
        DispatchScope scope(state);

        // Anything appended from here on lies past these bounds and waits for
        // the next dispatch; nothing is erased while a dispatch is running.
        const std::size_t persistentEnd = state.persistent.size();
        const std::size_t onceEnd = state.once.size();

        for (std::size_t i = persistentEnd; i-- > 0;) {
            Entry& entry = *state.persistent[i];
            if (!Callable(state, entry)) continue;
            entry.call(args...);
        }
        for (std::size_t i = onceEnd; i-- > 0;) {
            Entry& entry = *state.once[i];
            if (!Callable(state, entry)) continue;
            // Removed before the call, so the listener may add itself again.
            entry.dead = true;
            state.dirty = true;
            entry.call(args...);
        }
    }

    // Listeners that would be called by the next dispatch.
    std::size_t ListenerCount() const { return state_ ? CountLive(state_->persistent) + CountLive(state_->once) : 0; }
    std::size_t OnceListenerCount() const { return state_ ? CountLive(state_->once) : 0; }

private:
    using Callback = std::function<void(const Args&...)>;

    struct Entry {
        Entry(RelayListenerId listenerId, Callback callback) : id(listenerId), call(std::move(callback)) {}
        RelayListenerId id;
        Callback call;
        std::weak_ptr<const void> token;
        bool tracked = false;
        bool dead = false;
    };

    struct State {
        // Entries are boxed so that appending during a dispatch never moves a
        // callable that is running.
        std::vector<std::unique_ptr<Entry>> persistent;
        std::vector<std::unique_ptr<Entry>> once;
        int depth = 0;
        bool dirty = false;

        void Settle() {
            if (depth > 0 || !dirty) return;
            std::erase_if(persistent, [](const std::unique_ptr<Entry>& e) { return !Live(*e); });
            std::erase_if(once, [](const std::unique_ptr<Entry>& e) { return !Live(*e); });
            dirty = false;
        }
    };

    struct DispatchScope {
        explicit DispatchScope(State& s) : state(s) { ++state.depth; }
        ~DispatchScope() {
            --state.depth;
            state.Settle();
        }
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;
        State& state;
    };

    static bool Expired(const Entry& e) { return e.tracked && e.token.expired(); }
    static bool Live(const Entry& e) { return !e.dead && !Expired(e); }

    static bool Callable(State& state, Entry& e) {
        if (e.dead) return false;
        if (Expired(e)) {
            e.dead = true;
            state.dirty = true;
            return false;
        }
        return true;
    }

    static std::size_t CountLive(const std::vector<std::unique_ptr<Entry>>& list) {
        std::size_t n = 0;
        for (const auto& e : list) n += Live(*e) ? 1 : 0;
        return n;
    }

    template <class T>
    static void Track(Entry& entry, const T* target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            entry.token = static_cast<const Object*>(target)->lifeToken();
            entry.tracked = true;
        }
    }

    template <class Obj, class Method>
    bool AddMember(bool once, Obj* object, Method method) {
        if (!object || !method) return false;
        Entry entry{RelayListenerId::Member(static_cast<const void*>(object), method),
                    [object, method](const Args&... args) { std::invoke(method, *object, args...); }};
        Track(entry, object);
        return Add(once, std::move(entry));
    }

    template <class Fn>
    bool AddFunction(bool once, Fn* function) {
        if (!function) return false;
        return Add(once, Entry{RelayListenerId::Function(function), Callback(function)});
    }

    template <class Key, class Fn>
    bool AddKeyed(bool once, const Key* key, int slot, Fn&& callback) {
        if (!key) return false;
        Entry entry{RelayListenerId::Keyed(static_cast<const void*>(key), slot), Callback(std::forward<Fn>(callback))};
        Track(entry, key);
        return Add(once, std::move(entry));
    }

    bool Add(bool once, Entry&& entry) {
        // An empty std::function or an object that is already gone can never be called.
        if (!entry.call || Expired(entry)) return false;
        State& state = EnsureState();
        if (Find(state, entry.id)) return false;
        (once ? state.once : state.persistent).push_back(std::make_unique<Entry>(std::move(entry)));
        return true;
    }

    bool Remove(const RelayListenerId& id) {
        if (!state_) return false;
        Entry* entry = Find(*state_, id);
        if (entry) Drop(*entry);
        state_->Settle();
        return entry != nullptr;
    }

    // The live entry with this identity; entries of vanished objects found on
    // the way are dropped so that a new object at the same address is welcome.
    static Entry* Find(State& state, const RelayListenerId& id) {
        Entry* found = nullptr;
        for (auto* list : {&state.persistent, &state.once}) {
            for (auto& entry : *list) {
                if (entry->dead || !(entry->id == id)) continue;
                if (Expired(*entry)) {
                    entry->dead = true;
                    state.dirty = true;
                    continue;
                }
                found = entry.get();
            }
        }
        state.Settle();
        return found;
    }

    void Drop(Entry& entry) {
        entry.dead = true;
        state_->dirty = true;
    }

    void DropAll(std::vector<std::unique_ptr<Entry>>& list) {
        for (auto& entry : list) Drop(*entry);
    }

    State& EnsureState() {
        if (!state_) state_ = std::make_shared<State>();
        return *state_;
    }

    // A dispatch of this relay may still be running further up the stack; it
    // owns a share of the state, so only mark everything as gone.
    void Release() {
        if (!state_) return;
        if (state_->depth > 0) {
            DropAll(state_->persistent);
            DropAll(state_->once);
        }
        state_.reset();
    }

    // Created on first use: most relays of the game never get a listener.
    std::shared_ptr<State> state_;
};

using Relay0 = Relay<>;

}  // namespace engine
