#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

// The data of an Animator's state machine: parameters (booleans and triggers), states with a
// clip and a speed, a default state and transitions. Built in code or from content; every
// mistake (unknown names, duplicates, a transition that could never fire) throws
// std::invalid_argument naming it, so bad content fails on load rather than in play.
class AnimatorController {
public:
    enum class ParameterType { Bool, Trigger };
    // If: a bool is true or a trigger is set. IfNot: a bool is false (not valid for triggers).
    enum class ConditionMode { If, IfNot };

    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Bool;
        bool defaultValue = false;
        int hash = 0;
    };
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;  // none: an empty state that moves no bone
        float speed = 1.0f;
        int hash = 0;
    };
    struct Condition {
        std::string parameter;
        ConditionMode mode = ConditionMode::If;
    };
    struct Transition {
        // Empty: from any state (checked before the current state's own transitions).
        std::string from;
        std::string to;
        // All must hold. Triggers among them are consumed when the transition is taken.
        std::vector<Condition> conditions;
        // Normalized time of the source state from which the transition may fire. In a looping
        // state an exit time below 1 is met again at the same point of every loop; otherwise it
        // holds from that time on.
        std::optional<float> exitTime;
        // Crossfade length in seconds; 0 switches at once.
        float duration = 0.0f;
        // Lets a from-any-state transition restart the state it leads to.
        bool canTransitionToSelf = false;
    };
    // A transition with its names resolved to indices, for the Animator.
    struct Link {
        int from = -1;  // -1: any state
        int to = 0;
        std::vector<std::pair<int, bool>> conditions;  // parameter index, wanted value
        std::optional<float> exitTime;
        float duration = 0.0f;
        bool canTransitionToSelf = false;
    };

    void AddParameter(const std::string& name, ParameterType type, bool defaultValue = false);
    // The first state added is the default until SetDefaultState says otherwise.
    void AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f);
    void SetDefaultState(const std::string& name);
    // The states it names must already exist.
    void AddTransition(const Transition& transition);
    // Short forms: when every condition holds; at an exit time (and when the conditions hold).
    void AddTransition(const std::string& from, const std::string& to, std::vector<Condition> conditions,
                       float duration = 0.0f);
    void AddExitTransition(const std::string& from, const std::string& to, float exitTime,
                           std::vector<Condition> conditions = {}, float duration = 0.0f);

    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<State>& states() const { return states_; }
    const std::vector<Link>& links() const { return links_; }
    int defaultState() const { return defaultState_; }

    // Index by name hash (Animator::StringToHash), or -1.
    int FindParameter(int hash) const;
    int FindState(int hash) const;

private:
    int RequireState(const std::string& name, const char* role) const;

    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Link> links_;
    int defaultState_ = -1;
    std::unordered_map<int, int> parameterByHash_;
    std::unordered_map<int, int> stateByHash_;
};

}  // namespace engine
