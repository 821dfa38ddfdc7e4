/*
 * Builds the tables that an Animator runs on, turning names into list indices as each entry is
 * added. Parameters and states go in first, because a transition is resolved against them at once
 * and throws if a name is not there yet. Each hash map points into its list, and as entries are
 * only appended, an index once given out stays valid. Checks come before changes, so a rejected
 * entry leaves the controller as it was.
 */
#include "engine/anim/AnimatorController.h"

#include <stdexcept>
#include <utility>

#include "engine/anim/NameHash.h"

namespace engine {

void AnimatorController::AddParameter(const std::string& name, ParameterType type, bool defaultValue) {
    if (name.empty()) throw std::invalid_argument("animator parameter without a name");
    const int hash = NameHash::Of(name);
    // Lookups by hash alone cannot tell two names with equal hashes apart, so a collision is
    // refused just like a duplicate; the message says which of the two it was.
    if (auto it = parameterByHash_.find(hash); it != parameterByHash_.end()) {
        const std::string& other = parameters_[static_cast<std::size_t>(it->second)].name;
        throw std::invalid_argument(other == name
                                        ? "animator parameter '" + name + "' is defined twice"
                                        : "animator parameters '" + other + "' and '" + name + "' have the same hash");
    }
    // A trigger starts unset whatever default was passed, since it stands for a request that has
    // yet to be made.
    if (type == ParameterType::Trigger) defaultValue = false;
    parameterByHash_[hash] = static_cast<int>(parameters_.size());
    parameters_.push_back({name, type, defaultValue, hash});
}

void AnimatorController::AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip, float speed) {
    if (name.empty()) throw std::invalid_argument("animator state without a name");
    const int hash = NameHash::Of(name);
    if (auto it = stateByHash_.find(hash); it != stateByHash_.end()) {
        const std::string& other = states_[static_cast<std::size_t>(it->second)].name;
        throw std::invalid_argument(other == name
                                        ? "animator state '" + name + "' is defined twice"
                                        : "animator states '" + other + "' and '" + name + "' have the same hash");
    }
    // The size before the append is the index the new state will get, so this must stay ahead of
    // push_back.
    stateByHash_[hash] = static_cast<int>(states_.size());
    states_.push_back({name, std::move(clip), speed, hash});
    if (defaultState_ < 0) defaultState_ = 0;
}

void AnimatorController::SetDefaultState(const std::string& name) { defaultState_ = RequireState(name, "default"); }

int AnimatorController::RequireState(const std::string& name, const char* role) const {
    const int index = FindState(NameHash::Of(name));
    // The name is compared as well because an unknown name may share its hash with an existing
    // state and would otherwise resolve to that one.
    if (index < 0 || states_[static_cast<std::size_t>(index)].name != name)
        throw std::invalid_argument(std::string("animator ") + role + " state '" + name + "' does not exist");
    return index;
}

void AnimatorController::AddTransition(const Transition& transition) {
    Link link;
    // An empty source becomes -1, which the Animator reads as any state; an empty target is not
    // allowed and throws.
    link.from = transition.from.empty() ? -1 : RequireState(transition.from, "source");
    link.to = RequireState(transition.to, "target");
    const std::string label = "transition '" + (transition.from.empty() ? std::string("any state") : transition.from) +
                              "' -> '" + transition.to + "'";
    // With neither of them the Animator would find nothing to wait for and take the link at its
    // first chance.
    if (transition.conditions.empty() && !transition.exitTime)
        throw std::invalid_argument(label + " has neither a condition nor an exit time");
    // The negated comparison also rejects NaN, here and for the duration below, though the message
    // speaks of a negative value.
    if (transition.exitTime && !(*transition.exitTime >= 0.0f))
        throw std::invalid_argument(label + " has a negative exit time");
    if (!(transition.duration >= 0.0f)) throw std::invalid_argument(label + " has a negative duration");
    for (const Condition& c : transition.conditions) {
        const int index = FindParameter(NameHash::Of(c.parameter));
        if (index < 0 || parameters_[static_cast<std::size_t>(index)].name != c.parameter)
            throw std::invalid_argument(label + " uses the unknown parameter '" + c.parameter + "'");
        const bool trigger = parameters_[static_cast<std::size_t>(index)].type == ParameterType::Trigger;
        if (trigger && c.mode == ConditionMode::IfNot)
            throw std::invalid_argument(label + " waits for trigger '" + c.parameter + "' to be unset");
        // If stores true and IfNot stores false as the wanted value, so the Animator needs one
        // comparison per condition. A condition on a trigger always wants true, given the check
        // above.
        link.conditions.emplace_back(index, c.mode == ConditionMode::If);
    }
    link.exitTime = transition.exitTime;
    link.duration = transition.duration;
    link.canTransitionToSelf = transition.canTransitionToSelf;
    // Appending keeps the order of the calls, which decides between links that hold in the same
    // step.
    links_.push_back(std::move(link));
}

void AnimatorController::AddTransition(const std::string& from, const std::string& to,
                                       std::vector<Condition> conditions, float duration) {
    Transition t;
    t.from = from;
    t.to = to;
    t.conditions = std::move(conditions);
    t.duration = duration;
    AddTransition(t);
}

void AnimatorController::AddExitTransition(const std::string& from, const std::string& to, float exitTime,
                                           std::vector<Condition> conditions, float duration) {
    Transition t;
    t.from = from;
    t.to = to;
    t.conditions = std::move(conditions);
    t.exitTime = exitTime;
    t.duration = duration;
    AddTransition(t);
}

int AnimatorController::FindParameter(int hash) const {
    auto it = parameterByHash_.find(hash);
    return it == parameterByHash_.end() ? -1 : it->second;
}

int AnimatorController::FindState(int hash) const {
    auto it = stateByHash_.find(hash);
    return it == stateByHash_.end() ? -1 : it->second;
}

}  // namespace engine
