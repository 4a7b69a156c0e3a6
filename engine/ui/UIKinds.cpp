#include "engine/ui/UIKinds.h"

#include <typeinfo>
#include <cstdint>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace engine::uikind {

namespace {
// Kinds by the address of the concrete type's type_info, in a small open-addressed table: a
// pointer probe instead of the name comparisons a failing dynamic_cast makes.
struct Slot {
    const std::type_info* type = nullptr;
    uint32_t kind = 0;
};
constexpr size_t kSlots = 512;   // far more than the component types of the app
Slot g_table[kSlots];
size_t g_used = 0;

uint32_t Classify(const Component& c);
}  // namespace

uint32_t Of(const Component& c) {
    const std::type_info* type = &typeid(c);
    size_t i = (reinterpret_cast<uintptr_t>(type) >> 4) & (kSlots - 1);
    for (size_t probes = 0; probes < kSlots; ++probes, i = (i + 1) & (kSlots - 1)) {
        if (g_table[i].type == type) return g_table[i].kind;
        if (!g_table[i].type) {
            uint32_t k = Classify(c);
            if (g_used * 2 < kSlots) {   // keep probes short; past half full, classify each time
                g_table[i] = {type, k};
                ++g_used;
            }
            return k;
        }
    }
    return Classify(c);
}

namespace {
uint32_t Classify(const Component& c) {
    uint32_t k = 0;
    if (dynamic_cast<const engine::Graphic*>(&c)) k |= Graphic;
    if (dynamic_cast<const engine::CanvasGroup*>(&c)) k |= CanvasGroup;
    if (dynamic_cast<const engine::RectMask*>(&c)) k |= RectMask;
    if (dynamic_cast<const engine::LayoutGroup*>(&c)) k |= LayoutGroup;
    if (dynamic_cast<const engine::ContentSizeFitter*>(&c)) k |= ContentSizeFitter;
    if (dynamic_cast<const engine::LayoutElement*>(&c)) k |= LayoutElement;
    if (dynamic_cast<const engine::Text*>(&c)) k |= Text;
    if (dynamic_cast<const engine::Image*>(&c)) k |= Image;
    if (dynamic_cast<const engine::Canvas*>(&c)) k |= Canvas;
    return k;
}
}  // namespace

}  // namespace engine::uikind
