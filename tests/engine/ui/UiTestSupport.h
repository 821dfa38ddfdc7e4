#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/FrameDrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"

namespace uitest {

constexpr float kDt = 1.0f / 60.0f;

// An engine with the UI on a 1080 x 1920 screen (canvas units = pixels).
class UiTest : public ::testing::Test {
protected:
    UiTest() : ui(engine.Subsystem<engine::UISystem>()), input(engine.Subsystem<engine::Input>()) {
        ui.SetScreenSize(1080, 1920);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kDt);
    }

    engine::Canvas& MakeCanvas(const std::string& name, int order = 0) {
        return engine::UIBuilder::CreateCanvas(engine, name, order);
    }

    // A plain white image, `size` big, its centre `center` pixels from the canvas centre.
    engine::Image& MakeImage(engine::Transform& parent, const std::string& name, engine::Vector2 center,
                             engine::Vector2 size) {
        engine::Image& img = engine::UIBuilder::CreateImage(parent, name);
        img.rectTransform()->set_sizeDelta(size);
        img.rectTransform()->set_anchoredPosition(center);
        return img;
    }

    engine::FrameDrawList Draw() {
        engine::FrameDrawList frame;
        frame.width = static_cast<int>(ui.screenSize().x);
        frame.height = static_cast<int>(ui.screenSize().y);
        ui.Draw(frame);
        return frame;
    }

    // A full press and release, each in its own frame.
    void Click(engine::Vector2 at) { Drag({at}); }
    // Press at the first point, move through the others, release at the last.
    void Drag(const std::vector<engine::Vector2>& path) {
        input.QueuePointerDown(path.front());
        Step();
        for (std::size_t i = 1; i < path.size(); ++i) {
            input.QueuePointerMove(path[i]);
            Step();
        }
        input.QueuePointerUp(path.back());
        Step();
    }

    engine::Engine engine;
    engine::UISystem& ui;
    engine::Input& input;
};

// Screen centre of the 1080 x 1920 test screen plus an offset.
inline engine::Vector2 Screen(float dx, float dy) { return {540.0f + dx, 960.0f + dy}; }

}  // namespace uitest
