#pragma once

#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/tween/TweenState.h"

namespace engine {

// A tween of one value read and written through a getter and a setter.
// T needs +, - and * float (whole numbers are eased as reals and rounded,
// halves to even). Internal to the tween module.
template <class T>
class ValueTween final : public TweenState {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration)
        : TweenState(duration, false), getter_(std::move(getter)), setter_(std::move(setter)), endValue_(endValue) {}

protected:
    void Startup() override {
        start_ = getter_();
        const T end = relative_ ? static_cast<T>(start_ + endValue_) : endValue_;
        if constexpr (std::is_integral_v<T>)
            change_ = static_cast<double>(end) - static_cast<double>(start_);
        else
            change_ = end - start_;
    }

    void Render(int loopIndex, float position, bool, bool) override {
        float k = EasedProgress(loopIndex, position);
        if (loopType_ == LoopType::Incremental) k += static_cast<float>(loopIndex);
        if constexpr (std::is_integral_v<T>)
            setter_(static_cast<T>(std::nearbyint(static_cast<double>(start_) + change_ * k)));
        else
            setter_(start_ + change_ * k);
    }

private:
    using Change = std::conditional_t<std::is_integral_v<T>, double, T>;

    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T endValue_;
    T start_{};
    Change change_{};
};

}  // namespace engine
