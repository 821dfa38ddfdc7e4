#pragma once

#include <memory>
#include <utility>

namespace sdk {

// Lets work handed to the queue or the timers check that the service that posted it
// is still there. Keep it the last member, so it goes first.
class Lifetime {
public:
    // `f` wrapped to do nothing once this lifetime has ended.
    template <class F>
    auto Guard(F f) const {
        return [alive = std::weak_ptr<const int>(token_), f = std::move(f)](auto&&... args) mutable {
            if (alive.lock()) f(std::forward<decltype(args)>(args)...);
        };
    }

private:
    std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};

}  // namespace sdk
