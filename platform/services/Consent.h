#pragma once
// The advert consent dialog: shown when the player has not answered yet; the completed handler hears the
// answer.
#include <functional>
#include <string>

#include "platform/services/LocalService.h"

namespace cv {

enum class ConsentResult : int32_t { CONSENTED, DECLINED, ERROR };

using ConsentHandler = std::function<void(ConsentResult, const std::string& detail)>;

class Consent {
public:
    virtual ~Consent() = default;
    virtual void Initialize(const std::string& adUnitId, int32_t debugState) = 0;
    virtual void ShowIfNeeded() = 0;
    // The handler in place when the answer arrives is the one called, so it may be set after ShowIfNeeded.
    virtual void SetCompletedHandler(ConsentHandler handler) = 0;
};

class LocalConsent : public Consent, public LocalService {
public:
    LocalConsent();

    void Initialize(const std::string& adUnitId, int32_t debugState) override;
    void ShowIfNeeded() override;
    void SetCompletedHandler(ConsentHandler h) override { handler = std::move(h); }

    bool IsInitialized() const { return initialized; }
    const std::string& AdUnitId() const { return adUnitId; }
    int32_t DebugState() const { return debugState; }

private:
    bool initialized = false;
    std::string adUnitId;
    int32_t debugState = 0;
    ConsentHandler handler;
};

} // namespace cv
