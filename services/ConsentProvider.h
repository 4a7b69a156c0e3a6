// ConsentProvider.h — what the consent manager needs from a consent service: refresh the
// consent information, load and show the form, say whether consent is required. Callbacks come
// on the main thread on a later frame; an empty error text means success.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace propbox {

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };

class ConsentForm {
public:
    virtual ~ConsentForm() = default;
    virtual void Show(std::function<void(const std::string& error)> dismissed) = 0;
};

class ConsentProvider {
public:
    virtual ~ConsentProvider() = default;
    virtual void RequestInfoUpdate(bool tagUnderAgeOfConsent, std::function<void(const std::string& error)> done) = 0;
    virtual bool IsFormAvailable() const = 0;
    virtual void LoadForm(std::function<void(std::shared_ptr<ConsentForm>, const std::string& error)> done) = 0;
    virtual ConsentStatus Status() const = 0;
};

}  // namespace propbox
