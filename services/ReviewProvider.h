// ReviewProvider.h — the platform's in-app review: request a review flow, then launch it; each
// step answers on the main thread with an error text (empty on success).
#pragma once

#include <functional>
#include <string>

namespace propbox {

class ReviewProvider {
public:
    virtual ~ReviewProvider() = default;
    virtual void RequestReviewFlow(std::function<void(const std::string& error)> done) = 0;
    virtual void LaunchReviewFlow(std::function<void(const std::string& error)> done) = 0;
};

// A desktop has no in-app review: both steps fail, so the flow opens the store page.
class DesktopReview : public ReviewProvider {
public:
    void RequestReviewFlow(std::function<void(const std::string&)> done) override;
    void LaunchReviewFlow(std::function<void(const std::string&)> done) override;
};

}  // namespace propbox
