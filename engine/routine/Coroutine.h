#pragma once

namespace engine {

// Handle of a started routine, for StopCoroutine. Empty when the start was refused.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(unsigned long long id) : id_(id) {}
    unsigned long long id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    friend bool operator==(const Coroutine&, const Coroutine&) = default;

private:
    unsigned long long id_ = 0;
};

}  // namespace engine
