/*
 * Answers the consent dialog from the outcome Begin gives, turning it into a ConsentResult for the
 * handler.
 */
#include "platform/services/Consent.h"

namespace cv {

LocalConsent::LocalConsent() : LocalService("consent", "Consent") {}

void LocalConsent::Initialize(const std::string& unit, int32_t debug) {
    Record("Initialize",
           (unit.empty() ? std::string("\"\"") : PrintableText(unit)) + " " + std::to_string(debug));
    initialized = true;
    adUnitId = unit;
    debugState = debug;
}

// success: consented; cancel: declined; failure: the dialog could not be shown; never: no answer at all.
void LocalConsent::ShowIfNeeded() {
    const ServiceOutcome outcome = Begin("ShowIfNeeded");
    // ERROR stands unless an initialised service gets success or cancel.
    ConsentResult result = ConsentResult::ERROR;
    if (initialized && outcome.kind == ServiceOutcome::SUCCESS)
        result = ConsentResult::CONSENTED;
    if (initialized && outcome.kind == ServiceOutcome::CANCEL)
        result = ConsentResult::DECLINED;
    // Before Initialize the chosen outcome is replaced by a default one. handler is read when this
    // runs, not captured.
    Deliver(initialized ? outcome : ServiceOutcome{}, [this, result] {
        // Indexed by ConsentResult, so the order must match the enum.
        static const char* const DETAILS[] = {"consented", "declined", "error"};
        if (handler)
            handler(result, DETAILS[static_cast<int>(result)]);
    });
}

} // namespace cv
