#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Coroutine.h"
#include "engine/routine/Routine.h"

namespace engine {

class Component;
class Engine;

// Runs the routines and named delayed calls of an engine's components.
// Routines live until they end, are stopped, or their owner is deactivated or destroyed.
class RoutineScheduler {
public:
    explicit RoutineScheduler(Engine& engine);
    ~RoutineScheduler();

    Coroutine Start(Component& owner, Routine routine);
    void Stop(Coroutine handle);
    void StopAll(const Component& owner);
    bool IsRunning(Coroutine handle) const;
    int runningCount() const;

    void Invoke(Component& owner, const std::string& method, float seconds);
    void CancelInvoke(const Component& owner, const std::string& method);
    void CancelInvoke(const Component& owner);
    bool IsInvoking(const Component& owner, const std::string& method) const;
    bool IsInvoking(const Component& owner) const;

    // After Update: routines waiting on frames, times and predicates; due invocations.
    void TickAfterUpdate();
    // After LateUpdate: routines waiting for the end of the frame.
    void TickEndOfFrame();

private:
    struct Entry {
        unsigned long long id = 0;
        Ref<Component> owner;
        const void* ownerAddress = nullptr;
        Routine routine;
        double deadline = 0.0;
        long long yieldFrame = 0;
        bool running = false;
        bool stopped = false;
    };
    struct PendingInvoke {
        Ref<Component> owner;
        const void* ownerAddress = nullptr;
        std::string method;
        double due = 0.0;
        unsigned long long order = 0;
    };

    void Resume(Entry& e);
    // Reads the new wait of the routine's innermost step and stamps its deadline.
    void Arm(Entry& e);
    bool Ready(const Entry& e, bool endOfFrame) const;
    void Tick(bool endOfFrame);
    void Sweep();

    Engine& engine_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<PendingInvoke> invokes_;
    unsigned long long nextId_ = 1;
    unsigned long long nextInvoke_ = 1;
    int ticking_ = 0;
};

}  // namespace engine
