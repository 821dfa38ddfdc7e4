#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/QoBehaviour.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace game {

// A money counter: shows the balance ("{0:n0}") when enabled and counts to
// the new balance in 0.2 s whenever money changes (OnMoneyChange(true)); a
// refused purchase (OnMoneyChange(false)) only stops a running count.
// A coin fly-in credits its prize at once and holds that much back from the
// label, releasing it coin by coin as they land.
class MoneyTween : public QoBehaviour {
public:
    static constexpr float kCountTime = 0.2f;

    // The label on this object when not set.
    engine::Ref<engine::Text> moneyText;

    // The value on the label.
    int currentMoney() const { return _currentMoney; }
    // Money credited but not shown yet.
    int held() const { return _held; }
    void Hold(int amount);
    // Shows `amount` more of the held money (never more than is held).
    void Release(int amount);

    // A rounded counter with a coin icon (child "CoinIcon") and the label.
    static MoneyTween& Create(engine::Transform& parent, const std::string& name);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnMoneyChange(bool changed);
    void Write(int value);
    void CountToShown();

    int _currentMoney = 0;
    int _held = 0;
    engine::Tween _tween;
};

}  // namespace game
