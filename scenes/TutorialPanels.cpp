/*
 * Builds the tutorial prompts from one table, so that a new prompt is a row in kPanels and not new
 * code. For each row the loop makes the panel, its text and one or two buttons, then stores the
 * panel in the RunRefs member the row names. The buttons call methods of gmObj by the names given
 * in the row.
 */
#include "scenes/TutorialPanels.h"

#include "platform/core/Object.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "run/RunRefs.h"
#include "scenes/MainSceneWidgets.h"

namespace corvane::tutorialpanels {
namespace {

using namespace mainscene;

struct Panel {
    const char* name;
    const char* key;
    const char* accept; // the button's operation; the caption key follows
    const char* acceptKey;
    const char* close; // null: the accept button alone
    // A pointer to member: it says which field of RunRefs receives the finished panel, and is
    // applied to refs at the end of the loop body.
    cv::Object* RunRefs::*field;
};

// Method names and keys are plain strings the compiler cannot check against their targets; only
// the member in the last column is checked.
constexpr Panel kPanels[] = {
    {"CharacterUp", "TutorialCharacter", "AcceptTutorialCharacter", "Yes", "CancelTutorialCharacter",
     &RunRefs::objCharacterUp},
    {"ItemUp", "TutorialItem", "AcceptTutorialItem", "Yes", "CancelTutorialItem", &RunRefs::objItemUp},
    {"TipAbility", "TipAbility", "DeactiveTutorialTipAbility", "Accept", nullptr, &RunRefs::objTipAbility},
    {"TipPotion", "TipPotion", "AcceptTutorialPotion", "Accept", "DeactiveTutorialTipPotion",
     &RunRefs::objTipPotion},
    {"TipCharge", "TipCharge", "DeactiveTutorialTipCharge", "Accept", nullptr, &RunRefs::objTipCharge},
    {"TipSpecial", "TipSpecial", "DeactiveTutorialTipSpecial", "Accept", nullptr, &RunRefs::objTipSpecial},
    {"Viral1", "Viral1", "AcceptTutorialViral1", "Accept", nullptr, &RunRefs::objViral1},
    {"Viral2", "Viral2", "AcceptTutorialViral2", "Accept", nullptr, &RunRefs::objViral2},
    {"Viral3", "Viral3", "AcceptTutorialViral3", "Yes", "DeactiveTutorialViral3", &RunRefs::objViral3},
    {"Viral4", "Viral4", "AcceptTutorialViral4", "Accept", nullptr, &RunRefs::objViral4},
    {"Viral5", "Viral5", "AcceptTutorialViral5", "Accept", nullptr, &RunRefs::objViral5},
};

constexpr cv::Vec2 kPlate = {600, 260};
constexpr cv::Vec2 kButton = {200, 56};

} // namespace

void BuildTutorialPanels(RunRefs& refs, cv::Object* gmObj, cv::Object* parent) {
    for (const Panel& p : kPanels) {
        cv::Object* panel = MakePanel(p.name, parent, PANEL_WINDOW, true);
        AddFrame(Node("Plate", panel, {0, 0, 1}), "dialog", kPlate);
        FitInBox(AddLabel(Node("Label", panel, {0, 36, -1}), p.key, 28), {540, 124}, cv::TextFit::WRAP);
        // With two buttons, each 200 wide and 120 off centre, the inner edges lie at -20 and 20,
        // which leaves 40 between them; a lone button goes to the centre. The refusing button is
        // captioned No in each case.
        if (p.close) {
            MakeTextButton("Accept", panel, {-120, -80, -1}, "button_green", kButton, gmObj, p.accept,
                           p.acceptKey);
            MakeTextButton("Cancel", panel, {120, -80, -1}, "button", kButton, gmObj, p.close, "No");
        } else {
            MakeTextButton("Accept", panel, {0, -80, -1}, "button_green", kButton, gmObj, p.accept,
                           p.acceptKey);
        }
        // The pad cursor's frame: on the answer first, left and right between the two.
        AddPadCursor(panel->FindChild("Accept"), true);
        AddPadCursor(panel->FindChild("Cancel"), false);
        refs.*p.field = panel;
    }
}

} // namespace corvane::tutorialpanels
