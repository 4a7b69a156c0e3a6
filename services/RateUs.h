// RateUs.h — the five-star rating popup: a chosen star lights the stars up to it one after
// another, then the rate button confirms; the fifth star starts the review flow.
#pragma once

#include <string>
#include <vector>

#include "core/TypeName.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "services/ReviewClient.h"
#include "ui/ScreenBase.h"

namespace propbox {

class RateUs : public PopupBase {
    PROPBOX_TYPE_NAME(RateUs)
public:
    std::vector<engine::Handle<engine::Button>> btnArray;   // the stars, in order
    std::vector<engine::Handle<engine::Image>> imgArray;
    engine::Handle<ReviewClient> reviewClient;
    engine::Sprite goldStar, silverStar;
    engine::Handle<engine::Button> btnRate;
    engine::Handle<engine::Button> btnClose;                // "later": closes without a rating
    int32_t rateCount = 0;
    std::string androidId;                                   // authored from the settings

    void OnShow() override;
    void RateForUs(int star);   // confirms a rating of `star` (from 0)
    void OnStarClick(int star);
    void OnRateClick();

    void Start() override;

private:
    engine::Routine LightStars(int upTo);
    engine::Routine CloseAfterRating();
    engine::RoutineHandle lighting_;
    bool closing_ = false;
};

}  // namespace propbox
