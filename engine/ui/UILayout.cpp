#include "engine/ui/UILayout.h"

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

TextMeasurer& Measurer() {
    static TextMeasurer m;
    return m;
}

// Sizes computed during one axis of a pass; element sizes do not change within it.
struct PassMemo {
    int axis;
    std::unordered_map<const RectTransform*, LayoutSizes> sizes;
};
PassMemo* g_memo = nullptr;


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
        if (kind & uikind::LayoutElement) {
            if (!le) le = static_cast<const LayoutElement*>(comp);
        } else if (kind & uikind::LayoutGroup) {
            Merge(s, static_cast<LayoutGroup*>(comp)->Sizes(axis));
        } else if (kind & uikind::Text) {
            auto* t = static_cast<Text*>(comp);
            float pref = axis == 0 ? UILayout::MeasureText(*t, 0).x
                                   : UILayout::MeasureText(*t, t->wrap ? rt.Size().x : 0).y;
            Merge(s, {0, pref, 0});
        } else if (auto* img = static_cast<Image*>(comp); img->sprite) {
            float pref = float(axis == 0 ? img->sprite->pixelWidth : img->sprite->pixelHeight);
            Merge(s, {0, pref, 0});
        }
    }
    if (le) {
        float mn = axis == 0 ? le->minWidth : le->minHeight;
        float pr = axis == 0 ? le->preferredWidth : le->preferredHeight;
        float fl = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
        if (mn >= 0) s.min = mn;
        if (pr >= 0) s.preferred = pr;
        if (fl >= 0) s.flexible = fl;
    }
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

void SetAxisSize(RectTransform& rt, int axis, float size) {
    Vector2 parentSize{};
    if (auto* p = uikind::AsRect(rt.Parent())) parentSize = p->GetRect().Size();
    float span = axis == 0 ? rt.AnchorMax().x - rt.AnchorMin().x : rt.AnchorMax().y - rt.AnchorMin().y;
    Vector2 sd = rt.SizeDelta();
    SetAxis(sd, axis, size - AxisOf(parentSize, axis) * span);
    rt.SetSizeDelta(sd);
}

float FitterTarget(const RectTransform& rt, const ContentSizeFitter& f, int axis, bool& fits) {
    auto mode = axis == 0 ? f.horizontalFit : f.verticalFit;
    fits = mode != ContentSizeFitter::FitMode::Unconstrained;
    if (!fits) return 0;
    LayoutSizes s = UILayout::Sizes(rt, axis);
    return mode == ContentSizeFitter::FitMode::MinSize ? s.min : s.preferred;
}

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
        group->Arrange(axis);
        childDriven = group->ControlsChildSize(axis);
    }
    const auto& kids = rt.Children();
    for (size_t i = 0; i < kids.size(); ++i) {
        RectTransform* child = uikind::AsRect(kids[i]);
        if (!child) continue;
        ApplyAxis(*child, axis, childDriven && UILayout::IsLayoutChild(*child));
    }
}

size_t Utf8Length(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

}  // namespace

bool UILayout::IsLayoutChild(const RectTransform& rt) {
    const SceneObject& o = rt.GetSceneObject();
    if (!o.ActiveSelf() || o.IsDestroying()) return false;
    auto* le = uikind::Find<LayoutElement>(o, uikind::LayoutElement);
    return !(le && le->ignoreLayout);
}

LayoutSizes UILayout::Sizes(const RectTransform& rt, int axis) {
    if (g_memo && g_memo->axis == axis) {
        auto it = g_memo->sizes.find(&rt);
        if (it != g_memo->sizes.end()) return it->second;
        LayoutSizes s = ComputeSizes(rt, axis);
        g_memo->sizes.emplace(&rt, s);
        return s;
    }
    return ComputeSizes(rt, axis);
}

float UILayout::CurrentSize(const RectTransform& rt, int axis) {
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
    return AxisOf(parentSize, axis) * span + AxisOf(rt.SizeDelta(), axis);
}

void UILayout::Rebuild(RectTransform& root) {
    PassMemo* outer = g_memo;   // a rebuild started from inside a pass keeps its own memo
    for (int axis = 0; axis < 2; ++axis) {
        PassMemo memo{axis, {}};
        g_memo = &memo;
        ApplyAxis(root, axis, false);
    }
    g_memo = outer;
}

void UILayout::RebuildAll(const Engine& e) {
    for (Canvas* c : Canvas::Ordered(e)) {
        c->SyncToScreen();
        if (auto* rt = c->GetSceneObject().GetRectTransform()) Rebuild(*rt);
    }
}

void UILayout::SetTextMeasurer(TextMeasurer measurer) { Measurer() = std::move(measurer); }

Vector2 UILayout::MeasureText(const Text& text, float maxWidth) {
    if (Measurer()) return Measurer()(text, maxWidth);
    return EstimateText(text, maxWidth);
}

Vector2 UILayout::EstimateText(const Text& text, float maxWidth) {
    const float advance = float(text.fontSize) * (text.bold ? 0.62f : 0.56f);
    float widest = 0;
    int lines = 0;
    std::string_view all = text.text;
    size_t start = 0;
    do {
        size_t nl = all.find('\n', start);
        std::string_view para = all.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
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
            float needed = line > 0 ? line + advance + w : w;
            if (needed <= maxWidth) {
                line = needed;
                continue;
            }
            if (line > 0) {
                widest = std::max(widest, line);
                ++lines;
            }
            while (w > maxWidth) {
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
