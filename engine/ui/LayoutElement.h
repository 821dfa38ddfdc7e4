#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

// Overrides the sizes layout groups see for its object (priority 1, above
// images and texts); values below 0 leave the others' answer. With
// `ignoreLayout` the object is left out of its parent's layout group.
class LayoutElement final : public Component, public ILayoutElement {
public:
    LayoutElement() = default;

    bool ignoreLayout() const { return ignoreLayout_; }
    void set_ignoreLayout(bool on) { Set(ignoreLayout_, on); }
    void set_minWidth(float v) { Set(minWidth_, v); }
    void set_minHeight(float v) { Set(minHeight_, v); }
    void set_preferredWidth(float v) { Set(preferredWidth_, v); }
    void set_preferredHeight(float v) { Set(preferredHeight_, v); }
    void set_flexibleWidth(float v) { Set(flexibleWidth_, v); }
    void set_flexibleHeight(float v) { Set(flexibleHeight_, v); }
    void set_layoutPriority(int p) { Set(priority_, p); }

    float minWidth() const override { return minWidth_; }
    float preferredWidth() const override { return preferredWidth_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    int layoutPriority() const override { return priority_; }

private:
    template <class T>
    void Set(T& field, T value) {
        field = value;
        TouchLayoutInputs();
    }

    bool ignoreLayout_ = false;
    float minWidth_ = -1.0f, minHeight_ = -1.0f;
    float preferredWidth_ = -1.0f, preferredHeight_ = -1.0f;
    float flexibleWidth_ = -1.0f, flexibleHeight_ = -1.0f;
    int priority_ = 1;
};

}  // namespace engine
