/*
 * Shows the control hint and takes it away on the first pointer press, fading when there is a
 * canvas group and at once otherwise. Listeners are told just before the object is switched off.
 */
#include "game/hunt/ControlTut.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void ControlTut::SetTutEnable(bool isEnable) {
    gameObject().SetActive(isEnable);
    if (!isEnable) return;
    // Update disables the component on the first touch, so a new showing must enable it again.
    set_enabled(true);
    if (engine::CanvasGroup* group = canvasGroup.get()) {
        // A fade left from an earlier level must not finish this showing.
        engine().tweens().Kill(*group);
        group->set_alpha(1.0f);
    }
}

void ControlTut::Update() {
    if (!engine().Subsystem<engine::Input>().GetPointerDown()) return;
    // Only the first touch counts.
    set_enabled(false);
    // The fade can outlast the hint, so its callback checks the reference first.
    const engine::Ref<ControlTut> self(this);
    auto done = [self] {
        if (ControlTut* tut = self.get()) {
            tut->onTutDisable.Dispatch();
            tut->gameObject().SetActive(false);
        }
    };
    if (engine::CanvasGroup* group = canvasGroup.get())
        engine::DOFade(*group, 0.0f, kFadeSeconds).OnComplete(done);
    else
        done();
}

}  // namespace game
