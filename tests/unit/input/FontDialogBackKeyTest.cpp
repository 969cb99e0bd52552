// The back key on the Chinese script question: it puts the question away unanswered before it would ask
// about leaving the game.
#include <gtest/gtest.h>

#include "persistence/SaveKeys.h"
#include "platform/core/Settings.h"
#include "tests/support/MenuSceneFixture.h"

namespace corvane::test {
namespace {

class FontDialogBackKeyTest : public MenuSceneTest {};

TEST_F(FontDialogBackKeyTest, BackClosesTheScriptQuestionFirstAndStoresNothing) {
    cv::Settings::Set("app.language", "Chinese");
    StartMenu();
    ASSERT_TRUE(Active("DialogSelectFont"));
    Key(cv::Key::ESCAPE);
    EXPECT_FALSE(Active("DialogSelectFont"));
    EXPECT_FALSE(Active("DialogExit"));
    EXPECT_EQ(SaveDomains::GetString(SaveKeys::ChineseFont, ""), "");
    Key(cv::Key::PAD_B);
    EXPECT_TRUE(Active("DialogExit")) << "the pad's B is the back key too";
}

} // namespace
} // namespace corvane::test
