// The settings file on any text, read back through every typed accessor the game uses.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "persistence/EncryptedPlayerPrefs.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    cv::Log::SetEcho(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    cv::Settings::LoadFromText(text);
    // Every key of the text, as whatever type a reader might ask for.
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        const std::string key(line.substr(0, line.find('=')));
        (void)cv::Settings::GetInt(key, 0);
        (void)cv::Settings::GetDouble(key, 0.0);
        (void)cv::Settings::GetBool(key, false);
        (void)cv::Settings::GetString(key);
        pos = end + 1;
    }
    // The store's secrets come from here: a bad one must be refused, never used or echoed.
    corvane::EncryptedPlayerPrefs::InitKeys();
    cv::Log::Clear();
    return 0;
}
