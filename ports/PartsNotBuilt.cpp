#include "ports/PartsNotBuilt.h"

#include "platform/core/Log.h"

namespace corvane {

void LogNotBuilt(std::string_view request) { cv::Log::Write("not built yet: " + std::string(request)); }

void NullAdverts::ShowVideoAds(int type) { LogNotBuilt("rewarded video of type " + std::to_string(type)); }

} // namespace corvane
