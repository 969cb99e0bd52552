/*
 * Checks, journals and forwards requests for pages outside the game. The address check comes
 * first, then the journal entry, and only then the installed opener, so the journal also holds
 * requests that nothing carried out. Opener and journal live in one static object shared by the
 * class's static methods.
 */
#include "platform/services/PageOpener.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/services/LocalService.h"

namespace cv {
namespace {

struct OpenerState {
    PageOpener::Opener opener;
    std::vector<std::string> journal;
};

// Built on first use, so SetOpener also works during another file's static initialisation.
OpenerState& State() {
    static OpenerState state;
    return state;
}

constexpr std::string_view kScheme = "https://";
constexpr std::string_view kMarks = "-._~/?=&%+:#";

bool PlainByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           kMarks.find(c) != std::string_view::npos;
}

} // namespace

void PageOpener::SetOpener(Opener opener) { State().opener = std::move(opener); }

bool PageOpener::IsPlainWebAddress(std::string_view address) {
    if (address.size() <= kScheme.size() || address.size() > kMaxAddress || address.substr(0, 8) != kScheme)
        return false;
    const std::string_view rest = address.substr(kScheme.size());
    // A host first: not empty, and not a second scheme.
    if (rest.front() == '/' || rest.front() == ':')
        return false;
    return std::all_of(rest.begin(), rest.end(), PlainByte);
}

bool PageOpener::Open(const std::string& address) {
    OpenerState& s = State();
    if (!IsPlainWebAddress(address)) {
        // Refused text can hold any bytes, hence PrintableText; an accepted address has passed the
        // byte check and is written as it is.
        s.journal.push_back("refused " + PrintableText(address));
        Log::Warning("page: not a plain web address, not opened: " + PrintableText(address));
        return false;
    }
    s.journal.push_back("open " + address);
    if (!s.opener)
        return false;
    if (!s.opener(address)) {
        Log::Warning("page: the system did not open " + address);
        return false;
    }
    return true;
}

const std::vector<std::string>& PageOpener::Journal() { return State().journal; }
void PageOpener::ClearJournal() { State().journal.clear(); }

} // namespace cv
