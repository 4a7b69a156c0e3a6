/*
 * Shows the rounds left as a row of icons or a text count, or hides both. OnInit prepares the
 * icons and marks the row for redrawing; the next UpdateBullet that uses the row sets every icon,
 * and later ones switch off just one. Counts must therefore fall by one between calls, and any
 * other jump needs ResetBullet first.
 */
#include "modes/gun/BulletUi.h"

#include <algorithm>
#include <charconv>

namespace propbox {

void BulletUi::ShowForms(bool row, bool text) {
    if (objBulletList) objBulletList->SetActive(row);
    if (objBulletUi) objBulletUi->SetActive(text);
}

void BulletUi::OnInit(const GunData& data) {
    cachcheCout = -1;
    if (data.gunConfig.maxBullet < 0) {
        ShowForms(false, false);
        return;
    }
    size_t icons = std::min(size_t(data.gunConfig.maxBullet), bulletList.size());
    for (size_t i = 0; i < icons; ++i) {
        engine::SceneObject* icon = bulletList[i].Get();
        if (!icon) continue;
        auto* image = icon->GetComponent<engine::Image>();
        auto* rect = icon->GetRectTransform();
        if (image && rect && data.BulletSprite) {
            image->sprite = data.BulletSprite;
            engine::Vector2 size{float(data.BulletSprite->pixelWidth) / 3, float(data.BulletSprite->pixelHeight) / 3};
            // Caps the height and keeps the proportions: a 300 by 600 pixel sprite becomes 100 by
            // 200, then 50 by 100.
            if (size.y > maxSizeBullet) size = {size.x * maxSizeBullet / size.y, maxSizeBullet};
            rect->SetSize(size);
        }
        icon->SetActive(false);
    }
    if (engine::Image* image = imgBullet.Get()) image->sprite = data.BulletSprite;
}

void BulletUi::UpdateBullet(int count) {
    lastCount_ = count;
    if (count < 0) {
        ShowForms(false, false);
        return;
    }
    if (size_t(count) > bulletList.size()) {
        ShowForms(false, true);
        UpdateBulletText(count);
        return;
    }
    ShowForms(true, false);
    if (cachcheCout == -1) {
        for (size_t i = 0; i < bulletList.size(); ++i)
            if (engine::SceneObject* icon = bulletList[i].Get()) icon->SetActive(int(i) < count);
    } else if (cachcheCout >= 0 && size_t(cachcheCout) < bulletList.size()) {
        // With five rounds drawn the cached index is 4, so a report of four hides icon 4 and
        // stores 3.
        if (engine::SceneObject* icon = bulletList[size_t(cachcheCout)].Get()) icon->SetActive(false);
    }
    // A count of 0 stores -1, so the report after an empty magazine redraws the whole row.
    cachcheCout = count - 1;
}

// Shows the count reported last rather than whatever the text held before (a weapon that
// switches to the text form right after taking up its magazine).
void BulletUi::SetBulletText() {
    ShowForms(false, true);
    UpdateBulletText(lastCount_);
}

void BulletUi::UpdateBulletText(int count) {
    engine::Text* text = tmpCout.Get();
    if (!text) return;
    // Written in place so that a count shown on every shot allocates nothing.
    char shown[16] = {'x'};
    // The "x" leaves 15 characters, enough for a 32-bit count with its sign. No terminator is
    // written, so the length is passed on explicitly.
    auto [end, ec] = std::to_chars(shown + 1, shown + sizeof shown, count);
    text->text.assign(shown, ec == std::errc() ? size_t(end - shown) : 1);
}

}  // namespace propbox
