/*
 * Runs the in-app review as one routine of two steps, request then launch, each waiting for the
 * provider's answer. An error text from either step sends the user to the store page instead; the
 * desktop provider answers both with an error.
 */
#include "services/ReviewClient.h"

#include <optional>

#include "engine/devices/Devices.h"

namespace propbox {

namespace {
void Later(std::function<void(const std::string&)> done, std::string error) {
    // Queued, not called here, so the answer never arrives inside the provider call; the captured
    // copies outlive this function.
    engine::Engine::Current().GetDispatcher().Enqueue([done, error] { if (done) done(error); });
}
}  // namespace

void DesktopReview::RequestReviewFlow(std::function<void(const std::string&)> done) {
    Later(std::move(done), "in-app review is not available on this desktop");
}

void DesktopReview::LaunchReviewFlow(std::function<void(const std::string&)> done) {
    Later(std::move(done), "in-app review is not available on this desktop");
}

void ReviewClient::StartRequestReview() {
    if (!provider) provider = std::make_unique<DesktopReview>();
    if (running_) return;
    running_ = StartRoutine(RequestReview());
}

void ReviewClient::OpenStorePage() {
    if (storePageAddress.empty()) {
        engine::Log::Error("No store page address is set; the review flow ends");
        return;
    }
    engine::Devices::GetUrlOpener().Open(storePageAddress);
}

engine::Routine ReviewClient::RequestReview() {
    // The answers land in this frame's storage; the waits are named objects because g++ 12 may
    // destroy a lambda temporary of a co_await expression twice.
    auto result = std::make_shared<std::optional<std::string>>();
    std::optional<std::string>* answer = result.get();
    // The callback shares ownership of the storage, so an answer that comes after the routine was
    // stopped still writes to living memory.
    provider->RequestReviewFlow([result](const std::string& e) { *result = e; });
    engine::WaitUntil requested([answer] { return answer->has_value(); });
    co_await requested;
    if (!answer->value().empty()) {
        engine::Log::Warning("The review flow could not start: {0}", answer->value());
        OpenStorePage();
        co_return;
    }
    // Without this reset the second wait would end at once on the first step's empty text and
    // count as success.
    answer->reset();
    provider->LaunchReviewFlow([result](const std::string& e) { *result = e; });
    engine::WaitUntil launched([answer] { return answer->has_value(); });
    co_await launched;
    if (!answer->value().empty()) {
        engine::Log::Warning("The review flow failed: {0}", answer->value());
        OpenStorePage();
        co_return;
    }
    co_await engine::NextFrame();
}

}  // namespace propbox
