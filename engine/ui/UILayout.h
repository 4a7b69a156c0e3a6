// UILayout.h — the layout pass: fitters and layout groups of a tree, all widths first, then all
// heights (so wrapped text is measured at its final width), top-down. Canvases run it in
// LateUpdate, the renderer before drawing (RebuildAll), code that needs positions at once too.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class Engine;
class RectTransform;
class Text;

// The size of `text` laid out with its font size, boldness and line spacing, wrapped at
// `maxWidth` (no wrapping when maxWidth <= 0), in canvas units.
using TextMeasurer = std::function<Vector2(const Text& text, float maxWidth)>;

class UILayout {
public:
    static void Rebuild(RectTransform& root);
    static void RebuildAll(const Engine& e);   // every root canvas, in draw order

    // An element's sizes along `axis` (0: x, 1: y): the largest of its layout group's, its
    // text's and its image's sprite's, then overridden by its LayoutElement.
    static LayoutSizes Sizes(const RectTransform& rt, int axis);
    // The size along `axis` that the element keeps when its parent does not set it: what its
    // own content size fitter will give it, else its current size.
    static float CurrentSize(const RectTransform& rt, int axis);
    // The same, for a child of an element of `parentSize` (saves walking up for the parent's).
    static float CurrentSize(const RectTransform& rt, int axis, Vector2 parentSize);
    // Active and not marked ignoreLayout.
    static bool IsLayoutChild(const RectTransform& rt);

    // Replaces the text measurer (the renderer installs one with real font metrics);
    // an empty function restores the built-in estimate.
    static void SetTextMeasurer(TextMeasurer measurer);
    static Vector2 MeasureText(const Text& text, float maxWidth);
    // The built-in estimate: average glyph advances of DejaVu Sans, greedy word wrap.
    static Vector2 EstimateText(const Text& text, float maxWidth);
    static float LineHeight(const Text& text) { return float(text.fontSize) * 1.2f * text.lineSpacing; }
};

// Component access by axis for the layout code.
inline float AxisOf(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
inline void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

}  // namespace engine
