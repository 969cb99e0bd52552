#include "scenes/SharePanel.h"

#include "platform/core/Object.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "run/RunRefs.h"
#include "scenes/MainSceneWidgets.h"
#include "services/ShareManager.h"
#include "services/ShareRecordPanel.h"

namespace corvane {

using namespace mainscene;

void BuildSharePanel(RunRefs& refs, cv::Object* gmObj, cv::Object* parent, ShareManager& share) {
    constexpr cv::Vec2 wide{260, 56};
    cv::Object* panel = MakePanel("SharePanel", parent, PANEL_DIALOG, true);
    cv::UISprite* plate = AddFrame(Node("Background", panel), "dialog", {560, 420}, DEPTH_PLATE);
    const float top = plate->ContentRect().Top();
    FitInBox(AddLabel(Node("Title", panel, {0, top - 40, -1}), "ShareDialog", 32), {480, 80},
             cv::TextFit::WRAP);
    AddPadCursor(
        MakeTextButton("ShareButton", panel, {0, 40}, "button_green", wide, gmObj, "ShareSnapshot", "Share")
            ->gameObject,
        true);
    // The two networks' names are their own, in every language.
    MakeTextButton("FacebookButton", panel, {-122, -40}, "button", {220, 56}, gmObj, "ShareFacebook", "")
        ->gameObject->FindChild("Label")
        ->GetComponent<cv::UILabel>()
        ->text = "Facebook";
    MakeTextButton("TwitterButton", panel, {122, -40}, "button", {220, 56}, gmObj, "ShareTwitter", "")
        ->gameObject->FindChild("Label")
        ->GetComponent<cv::UILabel>()
        ->text = "Twitter";
    MakeTextButton("CancelButton", panel, {0, -130}, "button_red", wide, gmObj, "DeactiveShare", "Cancel");
    for (const char* name : {"FacebookButton", "TwitterButton", "CancelButton"})
        AddPadCursor(panel->FindChild(name), false); // the pad's cursor walks the four
    refs.objShare = panel;

    // The recording row under the panel: start, the sign while recording (which stops it), the replay.
    cv::Object* record = Node("RecordPanel", panel, {0, -250, 0});
    record->AddComponent<ShareRecordPanel>();
    MakeTextButton("RecordStart", record, {-110, 0}, "button", {200, 52}, record, "StartRecord",
                   "RecordStart", 24);
    MakeTextButton("Recording", record, {-110, 0}, "button_red", {200, 52}, record, "StopRecord", "Recording",
                   24)
        ->gameObject->SetActive(false);
    MakeTextButton("RecordReplay", record, {110, 0}, "button", {200, 52}, record, "ReplayRecord",
                   "RecordReplay", 24)
        ->gameObject->SetActive(false);
    for (const char* name : {"RecordStart", "Recording", "RecordReplay"})
        AddPadCursor(record->FindChild(name), false);

    // Over the run's own interface, under the panels, beside the pause button.
    cv::Object* opener = MakePanel("ShareOpener", parent, PANEL_MAIN_UI, false, true);
    cv::UIButton* button = MakeTextButton("OpenShareButton", opener, {430, 324}, "button_gold", {140, 52},
                                          gmObj, "ActiveShare", "Share", 24);
    AddPadCursor(button->gameObject, false); // framed when the clear panel's cursor goes up to it
    button->gameObject->SetActive(false);

    cv::Object* mark = MakePanel("ShareWatermark", parent, PANEL_ERROR, false, true);
    cv::Object* text = Node("Mark", mark, {0, 318, -1}); // the top bar leaves its middle free
    cv::UILabel* label = AddLabel(text, "", 30, "Corvane");
    label->color = {1, 1, 1, 0.7f};
    text->SetActive(false);

    share.SetRefs({text, button->gameObject});
}

} // namespace corvane
