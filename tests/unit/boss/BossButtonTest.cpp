// The boss button's announcement: a run of a stage whose boss was met before shows the button with "End1",
// and "End2" 3 s later.
#include "persistence/EncryptedPlayerPrefs.h"
#include "persistence/SaveKeys.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UILabel.h"
#include "tests/support/RunSceneFixture.h"

namespace corvane::test {
namespace {

// Starts a run with or without a stored boss call and reads the text of the message the
// GameManager currently holds. The call has to be saved before Start, as the run picks it up from
// the preferences. Waiting 2.9 s and then 0.2 s more brackets the change of text at 3 s.
class BossButtonTest : public RunSceneTest {
protected:
    // With no message, label or text component the result is an empty string, so it can be asked
    // at any moment of the run.
    std::string LastMessage() {
        cv::Object* message = GetField<cv::Object*>(*GameManager::Instance(), "objTempMessage");
        cv::Object* label = message ? message->FindChild("Label") : nullptr;
        auto* text = label ? label->GetComponent<cv::UILabel>() : nullptr;
        return text ? text->text : "";
    }
};

TEST_F(BossButtonTest, AStoredCallShowsTheButtonWithEnd1AndEnd2ThreeSecondsLater) {
    EncryptedPlayerPrefs::SetInt(SaveKeys::CallBossKey("Slot0_", 0), 1);
    GameManager& gm = Start();
    EXPECT_TRUE(gm.GetRefs().objBossButton->activeSelf());
    EXPECT_EQ(LastMessage(), cv::Localization::Get("End1"));
    // If both keys gave the same text, the checks before and after the change could not tell them
    // apart.
    EXPECT_NE(cv::Localization::Get("End1"), cv::Localization::Get("End2"));
    Seconds(2.9);
    EXPECT_EQ(LastMessage(), cv::Localization::Get("End1"));
    Seconds(0.2);
    EXPECT_EQ(LastMessage(), cv::Localization::Get("End2"));
}

TEST_F(BossButtonTest, WithoutAStoredCallThereIsNoButtonAndNoAnnouncement) {
    GameManager& gm = Start();
    EXPECT_FALSE(gm.GetRefs().objBossButton->activeSelf());
    Seconds(3.5);
    EXPECT_NE(LastMessage(), cv::Localization::Get("End1"));
    EXPECT_NE(LastMessage(), cv::Localization::Get("End2"));
}

} // namespace
} // namespace corvane::test
