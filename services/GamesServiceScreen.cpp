/*
 * Fills one panel with either the achievements or the leaderboards when the local games service
 * asks for a screen. Start installs a presenter, which keeps the service's close callback and
 * picks the list. Both lists become pairs of text and a highlight flag, which Open writes into the
 * fixed labels. The callback is held in close_ until CloseScreen or OnDestroy runs it.
 */
#include "services/GamesServiceScreen.h"

#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/core/Settings.h"
#include "platform/services/Services.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UILabel.h"
#include "services/GamesServiceRows.h"

namespace corvane {
namespace {

const cv::Color kEarned = cv::Color::FromBytes(255, 214, 90);
const cv::Color kLocked = cv::Color::FromBytes(150, 154, 170);

// Null when the running games service is not the local one; the lists then show no progress and no
// scores.
cv::LocalGamesService* Local() {
    return dynamic_cast<cv::LocalGamesService*>(&cv::Services::GetGamesService());
}

} // namespace

CV_DESCRIBE(GamesServiceScreen) {
    t.Field("isOpen", [](GamesServiceScreen& s) { return s.IsOpen(); });
    t.Method("CloseScreen", &GamesServiceScreen::CloseScreen);
}

void GamesServiceScreen::Start() {
    cv::LocalGamesService::SetScreenPresenter(
        [](cv::LocalGamesService::Screen screen, const std::string&, std::function<void()> close) {
            // The instance is looked up at each request, not captured. With no screen in the scene
            // the request is closed at once, so the service is not left waiting.
            GamesServiceScreen* shown = Instance();
            if (!shown) {
                close();
                return;
            }
            shown->close_ = std::move(close);
            if (screen == cv::LocalGamesService::Screen::ACHIEVEMENTS)
                shown->ShowAchievements();
            else
                shown->ShowLeaderboards();
        });
}

void GamesServiceScreen::OnDestroy() {
    // Another screen that has become the instance keeps its presenter.
    if (Instance() == this)
        cv::LocalGamesService::SetScreenPresenter({});
    // close_ is emptied before the callback runs, so a callback that leads back here or to
    // CloseScreen finds nothing to run again.
    if (close_)
        std::exchange(close_, {})();
}

void GamesServiceScreen::ShowAchievements() {
    cv::LocalGamesService* games = Local();
    std::vector<std::pair<std::string, bool>> rows;
    const std::string locked = cv::Localization::Get("AchievementLocked");
    const std::string earned = cv::Localization::Get("AchievementUnlocked");
    for (const auto& row : GamesServiceRows::Achievements(
             [games](const std::string& id) { return games ? games->AchievementPercent(id) : 0.0; }))
        rows.push_back({row.name + "  " + (row.unlocked ? earned : locked), row.unlocked});
    Open("Achievement", rows);
}

void GamesServiceScreen::ShowLeaderboards() {
    cv::LocalGamesService* games = Local();
    std::vector<std::pair<std::string, bool>> rows;
    // One heading, highlighted like an earned achievement, then the ranked entries, or a single
    // line when there are none.
    const auto board = [&](const std::string& titleKey, const std::string& id, bool clearTime) {
        rows.push_back({cv::Localization::Get(titleKey), true});
        const std::vector<int64_t> best =
            GamesServiceRows::Best(games ? games->Scores(id) : std::vector<int64_t>{}, clearTime);
        if (best.empty())
            rows.push_back({cv::Localization::Get("NoEntries"), false});
        for (std::size_t i = 0; i < best.size(); ++i)
            rows.push_back(
                {std::to_string(i + 1) + ".  " +
                     (clearTime ? GamesServiceRows::FormatClearTime(best[i]) : std::to_string(best[i])),
                 false});
    };
    board("BestScore", cv::Settings::GetString("leaderboards.highscore", "Highscore"), false);
    // A column holds 13 labels. The first board takes at most 6 rows, a heading and five entries,
    // so 7 blanks put the next heading at index 13.
    while (rows.size() % 13 != 0) // the clear times start the second column
        rows.push_back({"", false});
    board("ClearTime", cv::Settings::GetString("leaderboards.cleartime", "ClearTime"), true);
    Open("Ranking", rows);
}

void GamesServiceScreen::Open(const std::string& titleKey,
                              const std::vector<std::pair<std::string, bool>>& rows) {
    if (refs_.labelTitle)
        refs_.labelTitle->SetLocalizationKey(titleKey); // the label reads its key again in another language
    // Walks the labels, not the rows: labels past the end are blanked so that a longer list shown
    // before leaves nothing behind, and rows beyond the last label are not shown.
    for (std::size_t i = 0; i < refs_.labelRows.size(); ++i) {
        cv::UILabel* label = refs_.labelRows[i];
        label->text = i < rows.size() ? rows[i].first : "";
        label->color = i < rows.size() && rows[i].second ? kEarned : kLocked;
    }
    if (refs_.objPanel)
        refs_.objPanel->SetActive(true);
}

void GamesServiceScreen::CloseScreen() {
    if (refs_.objPanel)
        refs_.objPanel->SetActive(false);
    if (close_)
        std::exchange(close_, {})();
}

bool GamesServiceScreen::IsOpen() const { return refs_.objPanel && refs_.objPanel->activeSelf(); }

} // namespace corvane
