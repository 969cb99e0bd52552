/*
 * Remembers the last shared text and passes it on to a writer when one is set.
 */
#include "platform/services/ShareClipboard.h"

#include <utility>

namespace cv {
namespace {

struct ClipboardState {
    ShareClipboard::Writer writer;
    std::string last;
};

ClipboardState& State() {
    static ClipboardState state;
    return state;
}

} // namespace

void ShareClipboard::SetWriter(Writer writer) { State().writer = std::move(writer); }

bool ShareClipboard::Copy(const std::string& text) {
    State().last = text;
    // Having no writer counts as success; otherwise the writer's own answer is returned, after the
    // text was stored.
    return !State().writer || State().writer(text);
}

const std::string& ShareClipboard::Last() { return State().last; }
void ShareClipboard::Clear() { State().last.clear(); }

} // namespace cv
