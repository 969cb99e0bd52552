/*
 * Holds one process-wide presenter callback and forwards adverts to it; with none set, Show drops
 * the answer uncalled, so check IsSet first.
 */
#include "platform/services/AdvertPresenter.h"

#include <utility>

namespace cv {
namespace {

AdvertPresenter::Present& Current() {
    static AdvertPresenter::Present present;
    return present;
}

} // namespace

void AdvertPresenter::Set(Present present) { Current() = std::move(present); }
bool AdvertPresenter::IsSet() { return static_cast<bool>(Current()); }

void AdvertPresenter::Show(const AdvertScreen& screen, Answer answer) {
    if (Current())
        Current()(screen, std::move(answer));
}

} // namespace cv
