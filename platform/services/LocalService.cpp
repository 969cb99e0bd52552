#include "platform/services/LocalService.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/ParseNumber.h"
#include "platform/core/Settings.h"

namespace cv {
namespace {

// due is an absolute time on the clock, not a remaining delay; order counts up with each After()
// call and settles ties.
struct DelayedAnswer {
    double due;
    std::size_t order;
    std::function<void()> callback;
};

struct ClockState {
    double now = 0.0;
    std::size_t nextOrder = 0;
    std::vector<DelayedAnswer> pending;
};

ClockState& Clock() {
    static ClockState state;
    return state;
}

std::vector<std::string>& AllCallsList() {
    static std::vector<std::string> calls;
    return calls;
}

std::function<void(bool)>& CoverHandler() {
    static std::function<void(bool)> handler;
    return handler;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

std::optional<ServiceOutcome::Kind> ParseKind(std::string_view text) {
    if (text == "success")
        return ServiceOutcome::SUCCESS;
    if (text == "failure")
        return ServiceOutcome::FAILURE;
    if (text == "cancel")
        return ServiceOutcome::CANCEL;
    if (text == "never")
        return ServiceOutcome::NEVER;
    return std::nullopt;
}

const char* KindName(ServiceOutcome::Kind kind) {
    switch (kind) {
    case ServiceOutcome::FAILURE:
        return "failure";
    case ServiceOutcome::CANCEL:
        return "cancel";
    case ServiceOutcome::NEVER:
        return "never";
    default:
        return "success";
    }
}

} // namespace

// "delay:2.5:cancel" gives 2.5 seconds and CANCEL; "delay:3" has no second colon, so the kind
// stays SUCCESS. Spaces around the number and the kind are trimmed, kinds are case-sensitive, and
// a negative or non-finite delay rejects the whole text.
std::optional<ServiceOutcome> ServiceOutcome::Parse(std::string_view text) {
    text = Trim(text);
    ServiceOutcome outcome;
    constexpr std::string_view DELAY = "delay:";
    if (text.substr(0, DELAY.size()) != DELAY) {
        auto kind = ParseKind(text);
        if (!kind)
            return std::nullopt;
        outcome.kind = *kind;
        return outcome;
    }
    text.remove_prefix(DELAY.size());
    const std::size_t colon = text.find(':');
    const std::optional<double> value = ParseExact<double>(Trim(text.substr(0, colon)));
    if (!value || !std::isfinite(*value) || *value < 0.0)
        return std::nullopt;
    outcome.delaySeconds = *value;
    if (colon != std::string_view::npos) {
        auto kind = ParseKind(Trim(text.substr(colon + 1)));
        if (!kind)
            return std::nullopt;
        outcome.kind = *kind;
    }
    return outcome;
}

// Writes the form Parse() reads, leaving out a zero delay and a SUCCESS after a delay. The seconds
// keep six significant digits.
std::string ServiceOutcome::ToString() const {
    if (delaySeconds <= 0.0)
        return KindName(kind);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", delaySeconds);
    std::string text = std::string("delay:") + seconds;
    if (kind != SUCCESS)
        text += std::string(":") + KindName(kind);
    return text;
}

ServiceStatus ServiceOutcome::Status() const {
    switch (kind) {
    case FAILURE:
        return ServiceStatus::FAILURE;
    case CANCEL:
        return ServiceStatus::CANCELED;
    // NEVER lands here too and reads as SUCCESS, so the status means something only for an answer
    // that is really delivered; Deliver() drops NEVER.
    default:
        return ServiceStatus::SUCCESS;
    }
}

// With the clock at 10, a delay of 2.5 is due at 12.5. A negative delay counts as 0, and even then
// the callback waits for the next Tick().
void ServiceClock::After(double seconds, std::function<void()> callback) {
    ClockState& c = Clock();
    c.pending.push_back({c.now + std::max(0.0, seconds), c.nextOrder++, std::move(callback)});
}

void ServiceClock::Tick(double realDelta) {
    ClockState& c = Clock();
    // Time never runs backwards; a zero or negative step still releases what is already due.
    if (realDelta > 0.0)
        c.now += realDelta;
    std::vector<DelayedAnswer> due;
    for (auto it = c.pending.begin(); it != c.pending.end();) {
        if (it->due <= c.now) {
            due.push_back(std::move(*it));
            it = c.pending.erase(it);
        } else {
            ++it;
        }
    }
    // std::sort does not keep equal elements in place, so answers due at the same time are ordered
    // by when they were requested.
    std::sort(due.begin(), due.end(), [](const DelayedAnswer& a, const DelayedAnswer& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (DelayedAnswer& answer : due)
        MainThreadQueue::Post(std::move(answer.callback));
}

double ServiceClock::Now() { return Clock().now; }
std::size_t ServiceClock::Pending() { return Clock().pending.size(); }
// Only the waiting answers go: the time and the order counter run on, and callbacks already posted
// to the queue still run.
void ServiceClock::Clear() { Clock().pending.clear(); }

LocalService::LocalService(std::string settingsName, std::string journalName)
    : settingsName(std::move(settingsName)), journalName(std::move(journalName)) {}

// The text is parsed before anything is stored, so a bad one leaves the earlier outcome in force.
bool LocalService::SetOutcome(std::string_view call, std::string_view outcome) {
    auto parsed = ServiceOutcome::Parse(outcome);
    if (!parsed)
        return false;
    SetOutcome(call, *parsed);
    return true;
}

void LocalService::SetOutcome(std::string_view call, ServiceOutcome outcome) {
    outcomes[std::string(call)] = outcome;
}

bool LocalService::QueueOutcome(std::string_view call, std::string_view outcome) {
    auto parsed = ServiceOutcome::Parse(outcome);
    if (!parsed)
        return false;
    QueueOutcome(call, *parsed);
    return true;
}

void LocalService::QueueOutcome(std::string_view call, ServiceOutcome outcome) {
    queued[std::string(call)].push_back(outcome);
}

// Calls then follow the settings again, or succeed if those say nothing.
void LocalService::ClearOutcomes() {
    outcomes.clear();
    queued.clear();
}

// The prefix includes the journal name: "Offerwall.Show" counts ShowOfferList, ShowInterstitial
// and ShowVideoAd lines. An empty prefix counts every line.
std::size_t LocalService::CountCalls(std::string_view prefix) const {
    return static_cast<std::size_t>(
        std::count_if(journal.begin(), journal.end(), [&](const std::string& line) {
            return std::string_view(line).substr(0, prefix.size()) == prefix;
        }));
}

const std::vector<std::string>& LocalService::AllCalls() { return AllCallsList(); }
void LocalService::ClearAllCalls() { AllCallsList().clear(); }
void LocalService::SetCoverHandler(std::function<void(bool)> handler) { CoverHandler() = std::move(handler); }

void LocalService::NotifyCovered(bool covered) {
    if (CoverHandler())
        CoverHandler()(covered);
}

ServiceOutcome LocalService::Begin(std::string_view call, std::string_view details) {
    Record(call, details);
    return ChooseOutcome(call);
}

void LocalService::Record(std::string_view call, std::string_view details) {
    std::string line = journalName + "." + std::string(call);
    if (!details.empty())
        line += " " + std::string(details);
    // The own journal takes a copy first, because the next line moves the text into the shared
    // list.
    journal.push_back(line);
    AllCallsList().push_back(std::move(line));
}

// Looks in order at the queue, the standing outcomes and the settings, each time under the call's
// own name before the general one. So an outcome queued for "" beats a standing one set for this
// very call. Only a queued outcome is used up.
ServiceOutcome LocalService::ChooseOutcome(std::string_view call) {
    for (std::string_view key : {call, std::string_view()}) {
        auto it = queued.find(key);
        if (it != queued.end() && !it->second.empty()) {
            ServiceOutcome outcome = it->second.front();
            it->second.erase(it->second.begin());
            return outcome;
        }
    }
    for (std::string_view key : {call, std::string_view()}) {
        auto it = outcomes.find(key);
        if (it != outcomes.end())
            return it->second;
    }
    const std::string group(SettingsGroupOf(call));
    const std::string callKey = "services." + group + "." + std::string(call);
    const std::string serviceKey = "services." + group;
    for (const std::string& key : {callKey, serviceKey}) {
        auto text = Settings::Find(key);
        if (!text)
            continue;
        if (auto outcome = ServiceOutcome::Parse(*text))
            return *outcome;
        Log::Warning("services: " + key + " = " + PrintableText(*text) + " is not an outcome; using success");
        // A call's own setting that cannot be read ends the search: the service-wide key is not
        // tried and the call succeeds.
        break;
    }
    return {};
}

std::string_view LocalService::SettingsGroupOf(std::string_view) const { return settingsName; }

void LocalService::Deliver(const ServiceOutcome& outcome, std::function<void()> fn) {
    if (outcome.kind == ServiceOutcome::NEVER)
        return;
    std::weak_ptr<bool> weak = alive;
    auto guarded = [weak, fn = std::move(fn)] {
        if (weak.lock())
            fn();
    };
    if (outcome.delaySeconds > 0.0)
        ServiceClock::After(outcome.delaySeconds, std::move(guarded));
    else
        MainThreadQueue::Post(std::move(guarded));
}

void LocalService::DeliverNextFrame(std::function<void()> fn) { Deliver(ServiceOutcome{}, std::move(fn)); }

// Failures, cancels and delayed successes are thus played out as scripted even with a presenter
// set.
bool LocalService::PresenterAnswers(const ServiceOutcome& outcome) {
    return AdvertPresenter::IsSet() && outcome.kind == ServiceOutcome::SUCCESS && outcome.delaySeconds <= 0.0;
}

void LocalService::AskPresenter(const AdvertScreen& screen, std::function<void(AdvertChoice)> then) {
    std::weak_ptr<bool> weak = alive;
    AdvertPresenter::Show(screen, [weak, then = std::move(then)](AdvertChoice choice) {
        MainThreadQueue::Post([weak, then, choice] {
            if (weak.lock())
                then(choice);
        });
    });
}

std::string PrintableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // The bytes are read as unsigned so that those from 0x80 up, as in UTF-8 text, pass unchanged
    // instead of looking negative. A newline becomes \x0a, which keeps a journal entry on one
    // line.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

} // namespace cv
