/*
 * Drives coroutines and named delayed calls from two passes per frame, one after Update and one at
 * the end of the frame. Start runs a routine to its first wait; Arm then records the frame and any
 * deadline, and later passes ask Ready before calling Resume again. Stopping only marks an entry,
 * and Sweep frees it once no pass is walking the list and the routine is not executing. Delayed
 * calls sit in their own list and run after the routines of the first pass.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Follows the child links to the routine that is actually suspended. If A awaits B and B awaits C,
// the result is C, and C holds the wait that counts for the whole chain.
Routine::Handle Leaf(Routine::Handle h) {
    while (h && h.promise().child) h = h.promise().child;
    return h;
}

}  // namespace

RoutineScheduler::RoutineScheduler(Engine& engine) : engine_(engine) {}

// Entries own their routines, so unfinished coroutine frames are destroyed here without being
// resumed.
RoutineScheduler::~RoutineScheduler() = default;

Coroutine RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.valid() || routine.done()) return {};
    if (!owner.gameObject().activeInHierarchy()) {
        Log::Error("routine not started: object '" + owner.gameObject().name() + "' is inactive");
        return {};
    }
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = Ref<Component>(owner);
    entry->ownerAddress = &owner;
    entry->routine = std::move(routine);
    // The entry lives on the heap, so this reference holds even if the routine starts others and
    // entries_ reallocates.
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    // Taken before Resume, because a routine that ends in its first step is freed by the Sweep
    // below. The caller then gets a non-empty handle for which IsRunning is false.
    const Coroutine handle(e.id);
    // Like the phone engine: the routine runs up to its first wait right away.
    Resume(e);
    Sweep();
    return handle;
}

// One resume can cross several routines: a child that ends hands control straight to its parent,
// which runs on to its next wait. A child's exception is rethrown in the parent, so only one that
// nobody caught reaches the outermost promise and is logged here.
void RoutineScheduler::Resume(Entry& e) {
    Routine::Handle leaf = Leaf(e.routine.handle());
    // Resuming a coroutine that runs or has ended is undefined; the ticks must never get here so.
    HH_ASSERT(!e.running && leaf && !leaf.done(), "resuming a routine that is running or finished");
    e.running = true;
    leaf.resume();
    e.running = false;
    // Look at the outermost routine from here on; the leaf may have ended and been destroyed with
    // its parent's await expression.
    Routine::Handle top = e.routine.handle();
    if (top.done()) {
        if (top.promise().error) {
            try {
                std::rethrow_exception(top.promise().error);
            } catch (const std::exception& ex) {
                Log::Error(std::string("routine failed: ") + ex.what());
            } catch (...) {
                Log::Error("routine failed with an unknown error");
            }
        }
        e.stopped = true;
        return;
    }
    Arm(e);
}

void RoutineScheduler::Arm(Entry& e) {
    const Routine::Handle leaf = Leaf(e.routine.handle());
    const WaitRequest& w = leaf.promise().wait;
    // Stamped for every kind of wait, since Ready uses it to hold a routine back until a later
    // frame.
    e.yieldFrame = engine_.time().frameCount();
    if (w.kind == WaitRequest::Kind::Seconds)
        e.deadline = engine_.time().timeAsDouble() + w.seconds;
    else if (w.kind == WaitRequest::Kind::RealSeconds)
        e.deadline = engine_.time().realtimeSinceStartupAsDouble() + w.seconds;
}

bool RoutineScheduler::Ready(const Entry& e, bool endOfFrame) const {
    const Routine::Handle leaf = Leaf(e.routine.handle());
    const WaitRequest& w = leaf.promise().wait;
    const long long frame = engine_.time().frameCount();
    // Decided before the frame check, so a wait begun in this frame's Update can still end in the
    // same frame.
    if (w.kind == WaitRequest::Kind::EndOfFrame) return endOfFrame;
    if (endOfFrame) return false;
    // Every other wait lasts at least until the next frame.
    if (frame <= e.yieldFrame) return false;
    switch (w.kind) {
        case WaitRequest::Kind::NextFrame:
            return true;
        case WaitRequest::Kind::Seconds:
            // A wait of 0.5 begun at time 10.0 has deadline 10.5 and ends in the first pass at or
            // past it. The overshoot is not carried into the next wait.
            return engine_.time().timeAsDouble() >= e.deadline;
        case WaitRequest::Kind::RealSeconds:
            return engine_.time().realtimeSinceStartupAsDouble() >= e.deadline;
        case WaitRequest::Kind::Until:
            // An empty predicate counts as satisfied, here and for While, so the routine cannot
            // hang on it.
            return !w.predicate || w.predicate();
        case WaitRequest::Kind::While:
            return !w.predicate || !w.predicate();
        case WaitRequest::Kind::EndOfFrame:
            return false;
    }
    return false;
}

void RoutineScheduler::Tick(bool endOfFrame) {
    // While this is above zero Sweep does nothing, so indices stay valid when a routine stops
    // itself or others. A counter rather than a flag, so an inner pass cannot reopen sweeping for
    // an outer one.
    ++ticking_;
    // Routines started during this pass wait for their own next step.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.stopped) continue;
        Component* owner = e.owner.get();
        // Inactivity ends a routine for good; activating the object again does not bring it back.
        if (!owner || owner->destroying() || !owner->gameObject().activeInHierarchy()) {
            e.stopped = true;
            continue;
        }
        if (!Ready(e, endOfFrame)) continue;
        Resume(e);
    }
    --ticking_;
    Sweep();
}

void RoutineScheduler::TickAfterUpdate() {
    Tick(false);

    // Due invocations, earliest first; ones added while calling wait for a later pass.
    const double now = engine_.time().timeAsDouble();
    // Due calls are moved out before any of them runs, so a called method may add or cancel
    // invocations without upsetting this loop. From then on IsInvoking no longer sees them.
    std::vector<PendingInvoke> due;
    for (auto it = invokes_.begin(); it != invokes_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = invokes_.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const PendingInvoke& a, const PendingInvoke& b) {
        // Equal times fall back to the order of the requests: due 1.5 runs before 2.0, and of two
        // due at 1.5 the one asked for first.
        return a.due < b.due || (a.due == b.due && a.order < b.order);
    });
    for (auto& inv : due) {
        // Checked right before each call, as an earlier one may have destroyed this owner. Unlike
        // routines, delayed calls also reach inactive objects.
        Component* owner = inv.owner.get();
        if (!owner || owner->destroying()) continue;
        if (!owner->CallMethod(inv.method))
            Log::Error("delayed call: '" + owner->gameObject().name() + "' has no method '" + inv.method + "'");
    }
}

void RoutineScheduler::TickEndOfFrame() { Tick(true); }

// Ids start at 1, so an empty handle (id 0) matches nothing. A routine that stops itself still
// runs on to its next suspension.
void RoutineScheduler::Stop(Coroutine handle) {
    for (auto& e : entries_)
        if (e->id == handle.id()) e->stopped = true;
    Sweep();
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& e : entries_)
        if (e->ownerAddress == &owner) e->stopped = true;
    Sweep();
}

bool RoutineScheduler::IsRunning(Coroutine handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->id == handle.id() && !e->stopped; });
}

int RoutineScheduler::runningCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

void RoutineScheduler::Sweep() {
    // A routine can stop itself from inside; its frame is freed once it has suspended.
    if (ticking_ > 0) return;
    // The running test covers a routine in its first step, which Start resumes outside any pass,
    // when ticking_ may be zero.
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->stopped && !e->running; });
}

void RoutineScheduler::Invoke(Component& owner, const std::string& method, float seconds) {
    PendingInvoke inv;
    inv.owner = Ref<Component>(owner);
    inv.ownerAddress = &owner;
    inv.method = method;
    // A negative delay counts as zero. The method name is not looked up until the call falls due.
    inv.due = engine_.time().timeAsDouble() + std::max(0.0f, seconds);
    inv.order = nextInvoke_++;
    invokes_.push_back(std::move(inv));
}

void RoutineScheduler::CancelInvoke(const Component& owner, const std::string& method) {
    std::erase_if(invokes_, [&](const PendingInvoke& i) { return i.ownerAddress == &owner && i.method == method; });
}

void RoutineScheduler::CancelInvoke(const Component& owner) {
    std::erase_if(invokes_, [&](const PendingInvoke& i) { return i.ownerAddress == &owner; });
}

// The alive test keeps a new component that landed on a dead owner's address from being credited
// with its calls.
bool RoutineScheduler::IsInvoking(const Component& owner, const std::string& method) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const PendingInvoke& i) {
        return i.ownerAddress == &owner && i.method == method && i.owner.alive();
    });
}

bool RoutineScheduler::IsInvoking(const Component& owner) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const PendingInvoke& i) { return i.ownerAddress == &owner && i.owner.alive(); });
}

}  // namespace engine
