// ReviewClient.h — runs the review flow: the platform's in-app review, falling back to the
// app's store page (its address a setting) when either step fails.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "services/ReviewProvider.h"

namespace propbox {

class ReviewClient : public engine::Component {
public:
    std::unique_ptr<ReviewProvider> provider;   // authored; a desktop review when empty
    std::string storePageAddress;               // authored from the settings

    void StartRequestReview();   // does nothing while a flow runs

private:
    engine::Routine RequestReview();
    void OpenStorePage();
    engine::RoutineHandle running_;
};

}  // namespace propbox
