#include "scenes/GamesServiceScreenBuilder.h"

#include "platform/core/Object.h"
#include "platform/ui/UILabel.h"
#include "scenes/MenuSceneWidgets.h"
#include "services/GamesServiceScreen.h"

namespace corvane {

using namespace menuscene;

namespace {

// Over the menu's own message: the service's screen covers the whole game while it is up.
constexpr int kPanelServiceScreen = PANEL_MESSAGE + 1;
constexpr int kRowsPerColumn = 13;
constexpr float kRowHeight = 38;
constexpr float kColumnWidth = 480;
// A row's text starts at its object: the left edges of the two columns.
constexpr float kColumnLeft[] = {-520, 40};

} // namespace

void BuildGamesServiceScreen(cv::Object* ui) {
    // The controller stays active to hear the service while its window is hidden.
    cv::Object* holder = Node("GamesServiceScreen", ui);
    auto* screen = holder->AddComponent<GamesServiceScreen>();
    cv::Object* panel = MakeDialog("ServiceWindow", holder, kPanelServiceScreen, {1180, 680});
    GamesServiceScreen::Refs refs;
    refs.objPanel = panel;
    refs.labelTitle = AddTitle(panel, "Achievement", {0, 290, -1}, 900, 40);
    for (int column = 0; column < 2; ++column) {
        for (int row = 0; row < kRowsPerColumn; ++row) {
            const float x = kColumnLeft[column];
            const float y = 225 - row * kRowHeight;
            cv::Object* obj = Node("Row" + std::to_string(column * kRowsPerColumn + row), panel, {x, y, -1});
            cv::UILabel* label = AddFittedLabel(obj, "", 24, {kColumnWidth, kRowHeight - 4});
            label->alignment = cv::TextAlign::LEFT;
            refs.labelRows.push_back(label);
        }
    }
    MakeFramedButton("CloseButton", panel, {0, -292, -1}, "button", {240, 64}, holder, "CloseScreen",
                     "Close");
    screen->SetRefs(refs);
}

} // namespace corvane
