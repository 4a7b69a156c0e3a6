/*
 * Takes one rating from the star tap to the close. OnStarClick keeps the star's index, counted
 * from 0, and starts LightStars, which enables the rate button after its last star; RateForUs then
 * asks for a review at index 4 only and leaves the hiding to CloseAfterRating.
 */
#include "services/RateUs.h"

#include "audio/AudioManager.h"
#include "ui/UiKit.h"

namespace propbox {

void RateUs::Start() {
    for (size_t i = 0; i < btnArray.size(); ++i)
        if (engine::Button* b = btnArray[i].Get()) b->onClick.AddListener([this, i] { OnStarClick(int(i)); });
    if (engine::Button* b = btnRate.Get()) b->onClick.AddListener([this] { OnRateClick(); });
    UiKit::OnClick(btnClose, [this] {
        OnHide();
    });
}

void RateUs::OnShow() {
    PopupBase::OnShow();
    GetTransform().SetAsLastSibling();
    rateCount = 0;
    closing_ = false;
    // A lighting run left from the last showing would gild the reset stars and enable the rate
    // button.
    if (lighting_) StopRoutine(lighting_);
    for (auto& img : imgArray)
        if (engine::Image* i = img.Get()) i->sprite = silverStar;
    if (engine::Button* b = btnRate.Get()) b->interactable = false;
}

void RateUs::OnStarClick(int star) {
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySound(AudioType::CLICK, false);
    rateCount = star;
    if (lighting_) StopRoutine(lighting_);
    lighting_ = StartRoutine(LightStars(star));
}

engine::Routine RateUs::LightStars(int upTo) {
    // For star 2 it lights 0, 1 and 2 with 0.1 s after each, so the button wakes after about 0.3
    // s.
    for (int i = 0; i <= upTo && i < int(imgArray.size()); ++i) {
        if (engine::Image* img = imgArray[size_t(i)].Get()) img->sprite = goldStar;
        co_await engine::WaitSeconds(0.1f);
    }
    if (engine::Button* b = btnRate.Get()) b->interactable = true;
}

void RateUs::OnRateClick() {
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySound(AudioType::CLICK, false);
    RateForUs(rateCount);
}

void RateUs::RateForUs(int star) {
    // The popup stays up for a moment after a rating; a second tap in that time must not start
    // another review or close.
    if (closing_) return;
    closing_ = true;
    rateCount = star;
    auto& prefs = GetSceneObject().GetEngine().Prefs();
    prefs.SetInt("rate", 3);
    if (rateCount > 3) {
        if (ReviewClient* r = reviewClient.Get()) r->StartRequestReview();
        else engine::Log::Error("RateUs has no review client");
    }
    StartRoutine(CloseAfterRating());
}

engine::Routine RateUs::CloseAfterRating() {
    // Star 0 closes after 0.5 + 0.15 = 0.65 s, star 4 after 0.9 + 0.15 = 1.05 s.
    co_await engine::WaitSeconds(0.5f + 0.1f * float(rateCount));
    co_await engine::WaitSeconds(0.15f);
    OnHide();
    closing_ = false;
}

}  // namespace propbox
