#pragma once
// The desktop's games-service screens, over the menu: the achievements, earned or locked, and the two
// leaderboards' local entries. The local stand-in opens them through its presenter; a platform with a real
// games service draws its own and never calls this.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneSingleton.h"
#include "platform/services/GamesService.h"

namespace cv {
class Object;
class UILabel;
} // namespace cv

namespace corvane {

class GamesServiceScreen : public cv::Component, public cv::SceneSingleton<GamesServiceScreen> {
    CV_TYPE(GamesServiceScreen)
public:
    struct Refs {
        cv::Object* objPanel = nullptr;
        cv::UILabel* labelTitle = nullptr;
        std::vector<cv::UILabel*> labelRows; // filled top to bottom, left column first
    };
    void SetRefs(const Refs& refs) { refs_ = refs; }

    void ShowAchievements();
    void ShowLeaderboards();
    void CloseScreen();
    bool IsOpen() const;

    void Start() override;
    void OnDestroy() override;

private:
    void Open(const std::string& titleKey, const std::vector<std::pair<std::string, bool>>& rows);

    Refs refs_;
    std::function<void()> close_;
};

} // namespace corvane
