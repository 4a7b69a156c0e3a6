/*
 * Switches a gun between rest and discharge and recolours its effect; each handle is tested before
 * use, so a template may leave parts out.
 */
#include "modes/stungun/StunGunController.h"

namespace propbox {

void StunGunController::ShowFx(bool isShow) {
    for (auto& h : particleSystemList)
        if (engine::ParticleSystem* ps = h.Get()) {
            // Stop(true) also clears the live particles, so none of them reappear at the next
            // Play.
            if (isShow) ps->Play();
            else ps->Stop(true);
        }
    if (engine::SceneObject* o = fx.Get()) o->SetActive(isShow);
    if (engine::SpriteRenderer* r = spriteStatus.Get()) r->sprite = isShow ? spriteOn : spriteOff;
}

void StunGunController::ChangeColor(engine::Color color) {
    for (auto& h : particleSystemList)
        if (engine::ParticleSystem* ps = h.Get()) ps->startColor = {color.r, color.g, color.b, ps->startColor.a};
    for (auto& h : glowList)
        if (engine::SpriteRenderer* g = h.Get()) g->color = {color.r, color.g, color.b, g->color.a};
    if (StunArcs* a = arcs.Get()) a->SetColor(color);
}

}  // namespace propbox
