#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {
class GameObject;
class Text;
class UISystem;
}  // namespace engine

namespace test_support {

// Reads what a player would see of every text the UI draws now: whether it fits its
// box, and how well it stands out from what is drawn behind it (WCAG 2 contrast).
class TextAudit {
public:
    struct Finding {
        std::string path;  // the text's object and its ancestors, "Panel/.../Label"
        std::string text;
        std::string problem;
    };

    // WCAG relative luminance of an sRGB colour (alpha ignored).
    static double Luminance(engine::Color c);
    // (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
    static double Contrast(engine::Color a, engine::Color b);

    // Texts whose colour against the pictures behind their centre falls under `minimum`.
    // Where the UI behind is not opaque, the world shows through: both a white and a
    // black world are tried (day sky and night), and the worse counts.
    static std::vector<Finding> LowContrast(engine::UISystem& ui, double minimum = 4.5);
    // Texts cut by their box: lines dropped, a word broken inside, or lines running
    // past the box's edges.
    static std::vector<Finding> Overflowing(engine::UISystem& ui);
    // Whether one text fits its box, with the reason in `why` when not.
    static bool Fits(const engine::Text& text, std::string& why);

    static std::string PathOf(const engine::GameObject& object);
    // One finding per line, for failure messages.
    static std::string Describe(const std::vector<Finding>& findings);
};

}  // namespace test_support
