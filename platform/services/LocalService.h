#pragma once
// The common part of the local stand-ins: the outcome each call gets, the journal of calls, and delivery of
// answers through the main-thread queue (after a delay of real time when the outcome asks for one).
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/AdvertPresenter.h"
#include "platform/services/ServiceTypes.h"

namespace cv {

struct ServiceOutcome {
    enum Kind : int32_t { SUCCESS, FAILURE, CANCEL, NEVER };
    Kind kind = SUCCESS;
    double delaySeconds = 0.0; // real seconds before the answer; 0 = the next frame

    // "success", "failure", "cancel", "never", "delay:<seconds>" (a success) or "delay:<seconds>:<kind>".
    static std::optional<ServiceOutcome> Parse(std::string_view text);
    std::string ToString() const;
    ServiceStatus Status() const; // SUCCESS, FAILURE or CANCELED
};

// Real time for delayed answers. Services::Tick moves it once per frame.
class ServiceClock {
public:
    static void After(double seconds, std::function<void()> callback);
    // Hands every answer that has come due to the main-thread queue, earliest first.
    static void Tick(double realDelta);
    static double Now();
    static std::size_t Pending();
    static void Clear();
};

class LocalService {
public:
    // settingsName names the settings keys ("rewardedVideo" reads services.rewardedVideo.<Call>);
    // journalName starts each journal line ("RewardedVideo" writes "RewardedVideo.Show").
    LocalService(std::string settingsName, std::string journalName);
    virtual ~LocalService() = default;
    LocalService(const LocalService&) = delete;
    LocalService& operator=(const LocalService&) = delete;

    const std::string& SettingsName() const { return settingsName; }
    // Whether the scenario runner may find this stand-in under name (its settings name, or any group below).
    virtual bool HasSettingsName(std::string_view name) const { return name == settingsName; }

    // The outcome of a call from now on; call "" stands for every call of this service. These win over the
    // settings. False when the text is not an outcome.
    bool SetOutcome(std::string_view call, std::string_view outcome);
    void SetOutcome(std::string_view call, ServiceOutcome outcome);
    // Outcomes used once each, in order, before anything else: "the first load fails, the retry works".
    bool QueueOutcome(std::string_view call, std::string_view outcome);
    void QueueOutcome(std::string_view call, ServiceOutcome outcome);
    void ClearOutcomes();

    const std::vector<std::string>& Journal() const { return journal; }
    void ClearJournal() { journal.clear(); }
    std::size_t CountCalls(std::string_view prefix) const; // journal lines that start with prefix

    // Every stand-in's calls in the order they were made.
    static const std::vector<std::string>& AllCalls();
    static void ClearAllCalls();
    // Told when a stand-in covers the game with a screen of its own (an advert, the achievements screen) and
    // when it gives the screen back, as a phone pauses and resumes the game.
    static void SetCoverHandler(std::function<void(bool covered)> handler);

protected:
    // Journals "<journalName>.<call>[ <details>]" and returns the outcome chosen for this call.
    ServiceOutcome Begin(std::string_view call, std::string_view details = {});
    void Record(std::string_view call, std::string_view details = {});
    // fn runs from the main-thread queue: after the outcome's delay, never for NEVER, and not at all once
    // this stand-in is gone.
    void Deliver(const ServiceOutcome& outcome, std::function<void()> fn);
    void DeliverNextFrame(std::function<void()> fn);
    // Whether a person answers this outcome on an overlay (the desktop, a normal success with no delay).
    static bool PresenterAnswers(const ServiceOutcome& outcome);
    // Shows the overlay; then runs from the main-thread queue with the person's choice, and not at all
    // once this stand-in is gone.
    void AskPresenter(const AdvertScreen& screen, std::function<void(AdvertChoice)> then);
    static void NotifyCovered(bool covered);

    // The group whose settings steer a call: services.<group>.<Call>, then services.<group>.
    virtual std::string_view SettingsGroupOf(std::string_view call) const;

private:
    ServiceOutcome ChooseOutcome(std::string_view call);

    std::string settingsName;
    std::string journalName;
    std::vector<std::string> journal;
    std::map<std::string, ServiceOutcome, std::less<>> outcomes;
    std::map<std::string, std::vector<ServiceOutcome>, std::less<>> queued;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

// Journal-safe text of outside input: control bytes become \xNN.
std::string PrintableText(std::string_view text);

} // namespace cv
