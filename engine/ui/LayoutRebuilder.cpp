/*
 * Lays out a subtree in one call. The tree is flattened once into a parents-first node list plus
 * flat lists of the enabled layout elements and controllers, and the passes walk those instead of
 * the tree. Going backwards over the nodes visits children before parents, so sizes add up from
 * below; going forwards hands the space down. The lists hold raw pointers, so the objects and
 * components must outlive the call.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// One rectangle of the tree and its ranges in the flat lists: the rebuild runs
// twice a frame, so it keeps three vectors rather than two per rectangle.
struct Node {
    RectTransform* rect;
    std::size_t elementsBegin, elementsEnd;
    std::size_t controllersBegin, controllersEnd;  // size fitters first
};

struct Tree {
    std::vector<Node> nodes;  // pre-order
    std::vector<ILayoutElement*> elements;
    std::vector<ILayoutController*> controllers;
};

void Collect(RectTransform& rt, Tree& out) {
    GameObject& obj = rt.gameObject();
    if (!obj.activeSelf() || obj.destroying()) return;
    const RectTransform::Parts& parts = rt.parts();
    Node n{&rt, out.elements.size(), 0, out.controllers.size(), 0};
    for (const auto& e : parts.elements)
        if (e.component->enabled()) out.elements.push_back(e.as);
    for (const auto& c : parts.controllers)
        if (c.component->enabled()) out.controllers.push_back(c.as);
    // Closed before the recursion, so that a child's pieces cannot land inside its parent's range.
    n.elementsEnd = out.elements.size();
    n.controllersEnd = out.controllers.size();
    out.nodes.push_back(n);
    // A child without a RectTransform is skipped together with everything below it.
    for (Transform* child : rt.transform().children())
        if (RectTransform* crt = RectTransform::Find(child->gameObject())) Collect(*crt, out);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    // Collect tests activeSelf alone, which is enough only below a root whose ancestors are active
    // too.
    if (!root.gameObject().activeInHierarchy()) return;
    Tree tree;
    Collect(root, tree);
    for (Node& n : tree.nodes) n.rect->Sync();
    // The rectangles are in place by now; the size passes run only when a controller is there to
    // use them.
    if (tree.controllers.empty()) return;
    const auto elementsOf = [&tree](const Node& n, auto&& each) {
        for (std::size_t i = n.elementsBegin; i < n.elementsEnd; ++i) each(*tree.elements[i]);
    };
    const auto controllersOf = [&tree](const Node& n, auto&& each) {
        for (std::size_t i = n.controllersBegin; i < n.controllersEnd; ++i) each(*tree.controllers[i]);
    };
    for (auto it = tree.nodes.rbegin(); it != tree.nodes.rend(); ++it)
        elementsOf(*it, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    for (const Node& n : tree.nodes) controllersOf(n, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    for (auto it = tree.nodes.rbegin(); it != tree.nodes.rend(); ++it)
        elementsOf(*it, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    for (const Node& n : tree.nodes) controllersOf(n, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

}  // namespace engine
