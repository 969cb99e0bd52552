/*
 * Logs a request to an unbuilt part under a fixed prefix.
 */
#include "ports/PartsNotBuilt.h"

#include "platform/core/Log.h"

namespace corvane {

void LogNotBuilt(std::string_view request) { cv::Log::Write("not built yet: " + std::string(request)); }

} // namespace corvane
