/*
 * Packs the caller's title, chooser title and text into one share request, leaving its other
 * fields at their defaults.
 */
#include "services/ShareSheetText.h"

#include "platform/services/Services.h"

namespace corvane {

void ShareSheetText::ShareText(const std::string& title, const std::string& chooserTitle,
                               const std::string& text) {
    cv::ShareRequest request;
    request.title = title;
    request.chooserTitle = chooserTitle;
    request.text = text;
    cv::Services::GetShareSheet().Share(request);
}

} // namespace corvane
