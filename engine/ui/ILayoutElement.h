#pragma once

namespace engine {

// Something that tells layout groups and size fitters how big it wants to
// be. A value below 0 means "no opinion". When several elements on one
// object answer, the highest priority wins, and among equals the largest.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;

    // Called children first, before the sizes are read.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}

    virtual float minWidth() const { return -1.0f; }
    virtual float preferredWidth() const { return -1.0f; }
    virtual float flexibleWidth() const { return -1.0f; }
    virtual float minHeight() const { return -1.0f; }
    virtual float preferredHeight() const { return -1.0f; }
    virtual float flexibleHeight() const { return -1.0f; }
    virtual int layoutPriority() const { return 0; }
};

}  // namespace engine
