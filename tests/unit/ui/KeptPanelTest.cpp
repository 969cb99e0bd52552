// A widget's panel and layer are found once and kept: what the panel says is read at each frame, and a
// widget that moves under another panel, or gets one added above it, draws by the new one.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/render/LayerGroup.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"

namespace {

using namespace cv;

TEST(KeptPanel, AWidgetFollowsItsPanelAndMovesToAnother) {
    Engine::Reset();
    Log::SetEcho(false);
    Object* root = Object::Create("Root");
    Object* first = Object::Create("First", root);
    auto* panelA = first->AddComponent<UIPanel>();
    panelA->depth = 3;
    panelA->alpha = 0.5f;
    Object* second = Object::Create("Second", root);
    auto* panelB = second->AddComponent<UIPanel>();
    panelB->depth = 7;
    Object* icon = Object::Create("Icon", first);
    auto* sprite = icon->AddComponent<UISprite>();

    EXPECT_EQ(sprite->GetSortKey().panelDepth, 3);
    EXPECT_FLOAT_EQ(sprite->FinalColor().a, 0.5f);
    panelA->depth = 4;
    panelA->alpha = 0.25f;
    EXPECT_EQ(sprite->GetSortKey().panelDepth, 4);
    EXPECT_FLOAT_EQ(sprite->FinalColor().a, 0.25f);

    icon->SetParent(second);
    EXPECT_EQ(sprite->GetSortKey().panelDepth, 7);
    EXPECT_FLOAT_EQ(sprite->FinalColor().a, 1.0f);

    // A panel on the icon itself, and a layer group above, come first from now on.
    icon->AddComponent<UIPanel>()->depth = 9;
    root->AddComponent<LayerGroup>()->layer = RenderLayer::INTERFACE;
    EXPECT_EQ(sprite->GetSortKey().panelDepth, 9);
    EXPECT_EQ(sprite->GetSortKey().layer, RenderLayer::INTERFACE);
    Engine::Reset();
}

} // namespace
