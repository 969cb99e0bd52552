// The localization dictionary on any text, then a look-up of every key in every language it names.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/ui/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    cv::Log::SetEcho(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::vector<std::string>> records;
    // Parsed separately from the dictionary so that the first cell of each record can serve as a
    // look-up key below.
    cv::ParseCsvRecords(text, records);
    // The dictionary is shared by all runs; clearing it keeps one input's entries out of the next.
    cv::Localization::Clear();
    if (cv::Localization::Load(text)) {
        const std::vector<std::string> languages = cv::Localization::Languages();
        for (const std::string& language : languages) {
            cv::Localization::SetLanguage(language);
            for (const auto& record : records)
                if (!record.empty())
                    (void)cv::Localization::Get(record[0]);
        }
    }
    // Stands outside the branch, so a look-up also runs after a refused text.
    cv::Localization::SetLanguage("English");
    (void)cv::Localization::Get("NoGold");
    cv::Log::Clear();
    return 0;
}
