/*
 * Flattens the active rectangles under a root into a list with parents first, then walks it
 * backwards to measure and forwards to place, once for widths and once for heights. The components
 * are collected once, so all four walks see the same set.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

struct Node {
    RectTransform* rect;
    std::vector<ILayoutElement*> elements;
    std::vector<ILayoutController*> controllers;  // size fitters first
};

// An inactive or dying object takes its whole subtree out of the layout, and so does a child
// without a RectTransform.
void Collect(RectTransform& rt, std::vector<Node>& out) {
    GameObject& obj = rt.gameObject();
    if (!obj.activeSelf() || obj.destroying()) return;
    const RectTransform::Parts& parts = rt.parts();
    Node n{&rt, {}, {}};
    for (const auto& e : parts.elements)
        if (e.component->enabled()) n.elements.push_back(e.as);
    for (const auto& c : parts.controllers)
        if (c.component->enabled()) n.controllers.push_back(c.as);
    out.push_back(std::move(n));
    for (Transform* child : rt.transform().children())
        if (RectTransform* crt = RectTransform::Find(child->gameObject())) Collect(*crt, out);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    if (!root.gameObject().activeInHierarchy()) return;
    std::vector<Node> nodes;  // pre-order
    Collect(root, nodes);
    bool anyLayout = false;
    for (Node& n : nodes) {
        // Done before the early return, so rectangles follow their parents even where no
        // controller is present.
        n.rect->Sync();
        anyLayout = anyLayout || !n.controllers.empty();
    }
    if (!anyLayout) return;
    // Backwards through a parents-first list, each child comes before its parent: A, B, C becomes
    // C, B, A.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        for (ILayoutElement* e : it->elements) e->CalculateLayoutInputHorizontal();
    for (Node& n : nodes)
        for (ILayoutController* c : n.controllers) c->SetLayoutHorizontal();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        for (ILayoutElement* e : it->elements) e->CalculateLayoutInputVertical();
    for (Node& n : nodes)
        for (ILayoutController* c : n.controllers) c->SetLayoutVertical();
}

}  // namespace engine
