#pragma once

namespace engine {

class Engine;

struct SampleOptions {
    bool night = false;   // dark blue ambient, one cold light, night-vision tint
    bool outline = true;  // the figure highlighted
    bool ui = true;       // the canvas with text, image, button and slider
};

// A small scene that shows what the engine draws: a ground, boxes, a figure made of
// primitives, fog, a light, an outline on the figure, a line, particles and a canvas.
// `hidehunt --sample` runs it; the render tests and the GL benchmark use it too.
//
// The layout is fixed so screenshots can be checked by region: sky above the horizon
// (the top quarter of a portrait frame), ground below, the figure in the middle, the
// canvas title near the top and its controls near the bottom.
class SampleScene {
public:
    static constexpr int kBuildIndex = 0;
    static constexpr const char* kTitle = "hidehunt sample";

    // Registers the sample as scene 0 and asks for it to load.
    static void Load(Engine& engine, const SampleOptions& options);
    // Fills the active scene now.
    static void Build(Engine& engine, const SampleOptions& options);
};

}  // namespace engine
