/*
 * Lays out a tree of rect transforms in two walks, one per axis. Rebuild starts each walk and
 * ApplyAxis carries it down: an element's fitter sets its size, its layout group arranges the
 * children, then the children are visited. The wanted sizes come from UILayout::Sizes, which
 * gathers them in ComputeSizes and, during a walk, remembers them in the memo g_memo points to.
 * Text is measured by the installed measurer or, without one, by EstimateText.
 */
#include "engine/ui/UILayout.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIKinds.h"

namespace engine {

namespace {

// Empty until SetTextMeasurer fills it, which is what makes MeasureText fall back to the estimate.
TextMeasurer& Measurer() {
    static TextMeasurer m;
    return m;
}

// Sizes computed during one axis of a pass; element sizes do not change within it. An open
// addressing table whose slots are kept between passes, so a steady layout allocates nothing.
class PassMemo {
public:
    // The axis the stored sizes belong to; Sizes uses the memo only for that axis.
    int axis = 0;
    const LayoutSizes* Find(const RectTransform* key) const {
        if (slots_.empty()) return nullptr;
        // Linear probing. Put keeps at least half the slots free, so the search always meets a
        // slot with an old stamp and ends.
        for (size_t i = Hash(key) & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
            const Slot& s = slots_[i];
            if (s.stamp != stamp_) return nullptr;
            if (s.key == key) return &s.sizes;
        }
    }
    void Put(const RectTransform* key, LayoutSizes sizes) {
        // Grows before the table is more than half full: 64 slots hold 32 entries, and the 33rd
        // doubles them to 128.
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        for (size_t i = Hash(key) & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
            Slot& s = slots_[i];
            if (s.stamp != stamp_) { s = {key, sizes, stamp_}; ++count_; return; }
            if (s.key == key) { s.sizes = sizes; return; }
        }
    }
    // Raising the stamp empties the table in one step, because slots with an older stamp count as
    // free.
    void Begin(int forAxis) {
        axis = forAxis;
        count_ = 0;
        if (++stamp_ == 0) {   // the stamp wrapped: forget every slot for real
            for (Slot& s : slots_) s.stamp = 0;
            stamp_ = 1;
        }
    }
private:
    struct Slot { const RectTransform* key = nullptr; LayoutSizes sizes{}; uint32_t stamp = 0; };
    // The first shift drops low address bits that alignment tends to make equal; the
    // multiplication spreads the others.
    static size_t Hash(const RectTransform* p) { return (reinterpret_cast<uintptr_t>(p) >> 4) * 0x9E3779B97F4A7C15ull >> 7; }
    void Grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        // The size stays a power of two, since the probes wrap with a mask of size - 1.
        slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        uint32_t live = stamp_;
        // Put counts the entries again as they move. Only those of the current stamp are carried
        // over, and they fill at most a quarter of the new table, so Put cannot call Grow from
        // here.
        count_ = 0;
        for (const Slot& s : old)
            if (s.stamp == live) Put(s.key, s.sizes);
    }
    std::vector<Slot> slots_;
    size_t count_ = 0;
    uint32_t stamp_ = 0;
};
// The memo of the innermost running rebuild. Null outside a rebuild, where Sizes computes afresh
// on each call.
PassMemo* g_memo = nullptr;
// One memo per nesting depth of rebuilds, kept for the process.
std::vector<std::unique_ptr<PassMemo>>& MemoStack() {
    // The pointers keep each memo at its address when a nested rebuild grows the vector, so the
    // outer rebuild's reference stays valid.
    static std::vector<std::unique_ptr<PassMemo>> stack;
    return stack;
}
// Rebuilds now running, which is also the index of the memo the next one takes.
size_t g_depth = 0;


// Keeps the larger value of each field: preferred sizes of 80 and 120 merge to 120.
void Merge(LayoutSizes& into, LayoutSizes s) {
    into.min = std::max(into.min, s.min);
    into.preferred = std::max(into.preferred, s.preferred);
    into.flexible = std::max(into.flexible, s.flexible);
}

LayoutSizes ComputeSizes(const RectTransform& rt, int axis) {
    LayoutSizes s;
    const LayoutElement* le = nullptr;
    for (auto& c : rt.GetSceneObject().Components()) {
        Component* comp = c.get();
        uint32_t kind = uikind::Of(*comp);
        if (!(kind & (uikind::LayoutGroup | uikind::Text | uikind::Image | uikind::LayoutElement)) ||
            !comp->Enabled() || comp->IsDestroying())
            continue;
        // Held back until the other components are merged, so that it overrides them whatever the
        // component order. With several, the first enabled one counts.
        if (kind & uikind::LayoutElement) {
            if (!le) le = static_cast<const LayoutElement*>(comp);
        } else if (kind & uikind::LayoutGroup) {
            Merge(s, static_cast<LayoutGroup*>(comp)->Sizes(axis));
        } else if (kind & uikind::Text) {
            auto* t = static_cast<Text*>(comp);
            // The preferred width is that of the unwrapped text. For the height, a width of 0
            // likewise means no wrapping.
            float pref = axis == 0 ? UILayout::MeasureText(*t, 0).x
                                   : UILayout::MeasureText(*t, t->wrap ? rt.Size().x : 0).y;
            Merge(s, {0, pref, 0});
        } else if (auto* img = static_cast<Image*>(comp); img->sprite) {
            // Only images get this far, as the other three kinds were handled above. A sprite's
            // pixel count is used directly as its size.
            float pref = float(axis == 0 ? img->sprite->pixelWidth : img->sprite->pixelHeight);
            Merge(s, {0, pref, 0});
        }
    }
    if (le) {
        float mn = axis == 0 ? le->minWidth : le->minHeight;
        float pr = axis == 0 ? le->preferredWidth : le->preferredHeight;
        float fl = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
        // A negative field leaves the gathered value alone, while 0 does override it.
        if (mn >= 0) s.min = mn;
        if (pr >= 0) s.preferred = pr;
        if (fl >= 0) s.flexible = fl;
    }
    // A minimum of 50 with a preferred size of 30 gives a preferred size of 50.
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

// Solves size = parent size * anchor span + size delta for the delta. With a parent 400 wide and
// anchors from 0 to 0.5, a size of 260 needs a delta of 260 - 200 = 60. A parent that is not a
// rect transform counts as size 0.
void SetAxisSize(RectTransform& rt, int axis, float size) {
    Vector2 parentSize{};
    if (auto* p = uikind::AsRect(rt.Parent())) parentSize = p->GetRect().Size();
    float span = axis == 0 ? rt.AnchorMax().x - rt.AnchorMin().x : rt.AnchorMax().y - rt.AnchorMin().y;
    Vector2 sd = rt.SizeDelta();
    SetAxis(sd, axis, size - AxisOf(parentSize, axis) * span);
    rt.SetSizeDelta(sd);
}

// `fits` tells an unconstrained axis apart from a real target of 0.
float FitterTarget(const RectTransform& rt, const ContentSizeFitter& f, int axis, bool& fits) {
    auto mode = axis == 0 ? f.horizontalFit : f.verticalFit;
    fits = mode != ContentSizeFitter::FitMode::Unconstrained;
    if (!fits) return 0;
    LayoutSizes s = UILayout::Sizes(rt, axis);
    return mode == ContentSizeFitter::FitMode::MinSize ? s.min : s.preferred;
}

// sizeDriven means the parent's layout group controls this element's size on the axis, so its own
// fitter must not set it as well.
void ApplyAxis(RectTransform& rt, int axis, bool sizeDriven) {
    SceneObject& o = rt.GetSceneObject();
    if (!o.ActiveInHierarchy()) return;
    ContentSizeFitter* fitter = nullptr;
    LayoutGroup* group = nullptr;
    for (auto& c : o.Components()) {
        Component* comp = c.get();
        uint32_t kind = uikind::Of(*comp);
        if (!(kind & (uikind::ContentSizeFitter | uikind::LayoutGroup)) || !comp->Enabled() || comp->IsDestroying())
            continue;
        if ((kind & uikind::ContentSizeFitter) && !fitter) fitter = static_cast<ContentSizeFitter*>(comp);
        if ((kind & uikind::LayoutGroup) && !group) group = static_cast<LayoutGroup*>(comp);
    }
    if (fitter && !sizeDriven) {
        bool fits = false;
        float target = FitterTarget(rt, *fitter, axis, fits);
        if (fits) SetAxisSize(rt, axis, target);
    }
    bool childDriven = false;
    if (group) {
        // Runs after the element's own size is set, since the children are arranged inside it, and
        // before the children lay out their own content.
        group->Arrange(axis);
        childDriven = group->ControlsChildSize(axis);
    }
    const auto& kids = rt.Children();
    for (size_t i = 0; i < kids.size(); ++i) {
        RectTransform* child = uikind::AsRect(kids[i]);
        // Other kinds of transform are skipped together with everything below them.
        if (!child) continue;
        // A child that ignores layout keeps its own fitter even under a group that controls sizes.
        ApplyAxis(*child, axis, childDriven && UILayout::IsLayoutChild(*child));
    }
}

size_t Utf8Length(std::string_view s) {
    size_t n = 0;
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte "é" counts
    // once.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

}  // namespace

bool UILayout::IsLayoutChild(const RectTransform& rt) {
    const SceneObject& o = rt.GetSceneObject();
    // Looks at the object's own flag, so an inactive ancestor does not exclude it.
    if (!o.ActiveSelf() || o.IsDestroying()) return false;
    auto* le = uikind::Find<LayoutElement>(o, uikind::LayoutElement);
    return !(le && le->ignoreLayout);
}

LayoutSizes UILayout::Sizes(const RectTransform& rt, int axis) {
    if (g_memo && g_memo->axis == axis) {
        if (const LayoutSizes* known = g_memo->Find(&rt)) return *known;
        LayoutSizes s = ComputeSizes(rt, axis);
        g_memo->Put(&rt, s);
        return s;
    }
    return ComputeSizes(rt, axis);
}

float UILayout::CurrentSize(const RectTransform& rt, int axis) {
    // The walk is top-down, so a parent may ask before the child's fitter has run; the size it is
    // about to set is worked out here.
    if (auto* f = uikind::Find<ContentSizeFitter>(rt.GetSceneObject(), uikind::ContentSizeFitter)) {
        bool fits = false;
        float target = FitterTarget(rt, *f, axis, fits);
        if (fits) return target;
    }
    return AxisOf(rt.Size(), axis);
}

float UILayout::CurrentSize(const RectTransform& rt, int axis, Vector2 parentSize) {
    if (auto* f = uikind::Find<ContentSizeFitter>(rt.GetSceneObject(), uikind::ContentSizeFitter)) {
        bool fits = false;
        float target = FitterTarget(rt, *f, axis, fits);
        if (fits) return target;
    }
    float span = axis == 0 ? rt.AnchorMax().x - rt.AnchorMin().x : rt.AnchorMax().y - rt.AnchorMin().y;
    // The reverse of SetAxisSize: 400 * 0.5 + 60 gives 260.
    return AxisOf(parentSize, axis) * span + AxisOf(rt.SizeDelta(), axis);
}

void UILayout::Rebuild(RectTransform& root) {
    PassMemo* outer = g_memo;   // a rebuild started from inside a pass keeps its own memo
    auto& stack = MemoStack();
    if (stack.size() <= g_depth) stack.push_back(std::make_unique<PassMemo>());
    PassMemo& memo = *stack[g_depth];
    ++g_depth;
    for (int axis = 0; axis < 2; ++axis) {
        // Starts each axis empty, since sizes stored for widths say nothing about heights.
        memo.Begin(axis);
        g_memo = &memo;
        ApplyAxis(root, axis, false);
    }
    --g_depth;
    g_memo = outer;
}

void UILayout::RebuildAll(const Engine& e) {
    static std::vector<Canvas*> canvases;
    Canvas::Ordered(e, canvases);
    for (Canvas* c : canvases) {
        c->SyncToScreen();
        if (auto* rt = c->GetSceneObject().GetRectTransform()) Rebuild(*rt);
    }
}

void UILayout::SetTextMeasurer(TextMeasurer measurer) { Measurer() = std::move(measurer); }

Vector2 UILayout::MeasureText(const Text& text, float maxWidth) {
    if (Measurer()) return Measurer()(text, maxWidth);
    return EstimateText(text, maxWidth);
}

// Gives every character the same advance: at font size 20, not bold, that is 11.2, so "Hello" is
// 56 wide.
Vector2 UILayout::EstimateText(const Text& text, float maxWidth) {
    const float advance = float(text.fontSize) * (text.bold ? 0.62f : 0.56f);
    float widest = 0;
    int lines = 0;
    std::string_view all = text.text;
    size_t start = 0;
    do {
        size_t nl = all.find('\n', start);
        std::string_view para = all.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        // Moved on before the `continue` below, which jumps to the loop condition. Going past the
        // end stops the loop, while a final newline still yields one more empty line; empty text
        // counts as one line.
        start = nl == std::string_view::npos ? all.size() + 1 : nl + 1;
        float full = float(Utf8Length(para)) * advance;
        if (maxWidth <= 0 || full <= maxWidth) {
            widest = std::max(widest, full);
            ++lines;
            continue;
        }
        // Greedy wrap at spaces; a word wider than the line is cut at the line width.
        float line = 0;
        size_t i = 0;
        ++lines;
        while (i < para.size()) {
            size_t sp = para.find(' ', i);
            std::string_view word = para.substr(i, sp == std::string_view::npos ? std::string_view::npos : sp - i);
            i = sp == std::string_view::npos ? para.size() : sp + 1;
            float w = float(Utf8Length(word)) * advance;
            // The extra advance is the space between two words.
            float needed = line > 0 ? line + advance + w : w;
            if (needed <= maxWidth) {
                line = needed;
                continue;
            }
            // The word starts a new line, unless the open line is still empty.
            if (line > 0) {
                widest = std::max(widest, line);
                ++lines;
            }
            while (w > maxWidth) {
                // Cuts at whole characters, but takes at least one so the loop moves on. With an
                // advance of 11.2 and a width of 50, a piece is 44.8; a word of 112 gives two such
                // pieces and leaves 22.4 to open the next line.
                float fit = std::max(advance, std::floor(maxWidth / advance) * advance);
                widest = std::max(widest, fit);
                ++lines;
                w -= fit;
            }
            line = w;
        }
        widest = std::max(widest, line);
    } while (start <= all.size());
    return {widest, float(lines) * LineHeight(text)};
}

}  // namespace engine
