/*
 * Lets a special item be thrown up, start its glide to the hero and become the held item on
 * arrival. The picture's texture name carries the kind, so the name is what gets credited, and
 * CheckTextures verifies that the loaded set follows the naming that KindOf reads.
 */
#include "run/SpecialItemManager.h"

#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/res/Texture.h"
#include "platform/ui/UITexture.h"
#include "run/GameManager.h"

namespace corvane {
namespace {

constexpr const char* kTextureFolder = "texture/special";

// The result is a view into path, so the text behind it must outlive the result. A name without a
// slash comes back whole.
std::string_view LastPart(std::string_view path) {
    auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace

const CollectibleKind SpecialItemManager::kKind{PoolKind::Special,       "Character", 0, 15, 4,
                                                "sfx_se_get_special_01", 0.65f};

CV_DESCRIBE(SpecialItemManager) {
    DescribeCollectible(t, "bToSpecial");
    t.Field("power.x", [](SpecialItemManager& s) -> float& { return s.power.x; });
    t.Field("power.y", [](SpecialItemManager& s) -> float& { return s.power.y; });
    t.Field("power.z", [](SpecialItemManager& s) -> float& { return s.power.z; });
    t.Field("bForce", &SpecialItemManager::bForce);
    t.Field("textureName", [](SpecialItemManager& s) { return s.TextureName(); });
    t.Method("AddForce", &SpecialItemManager::AddForce);
}

// The flag is set even without a rigid body; it arms the rise test in ShouldStartGlide.
void SpecialItemManager::AddForce() {
    if (auto* body = gameObject->GetComponent<cv::Rigidbody>())
        body->AddForce(power);
    bForce = true;
}

bool SpecialItemManager::ShouldStartGlide() const {
    float y = gameObject->localPosition.y;
    // An item that was not thrown glides only at or below kGlideLine, however high it starts; a
    // thrown one also glides on reaching kRiseLine.
    return y <= kGlideLine || (bForce && y >= kRiseLine);
}

std::string SpecialItemManager::TextureName() const {
    if (auto* picture = gameObject->GetComponentInChildren<cv::UITexture>(true))
        return std::string(picture->textureName());
    if (auto* sprite = gameObject->GetComponentInChildren<cv::SpriteRenderer>(true))
        return sprite->texture ? std::string(LastPart(sprite->texture->name())) : std::string();
    return {};
}

int SpecialItemManager::KindOf(std::string_view textureName) {
    // Guards the read of index 4: "item3_shoes" gives 3, while "item" is too short and "item7" is
    // out of range, so both give 0.
    if (textureName.size() < 5)
        return 0;
    char c = textureName[4];
    return c >= '1' && c <= '0' + kKinds ? c - '0' : 0;
}

std::string SpecialItemManager::CheckTextures(const std::vector<const cv::Texture*>& textures) {
    const std::string set = std::string("the special-item textures (") + kTextureFolder + ")";
    if (textures.size() != static_cast<std::size_t>(kKinds))
        return set + ": " + std::to_string(textures.size()) + " found, " + std::to_string(kKinds) + " needed";
    for (std::size_t i = 0; i < textures.size(); ++i) {
        // A null entry becomes an empty name, which has kind 0 and so is reported like a wrong
        // digit.
        std::string_view name = textures[i] ? LastPart(textures[i]->name()) : std::string_view();
        if (KindOf(name) != static_cast<int>(i) + 1)
            return set + ": \"" + std::string(name) + "\" must carry the kind digit " +
                   std::to_string(i + 1) + " as its fifth character";
    }
    return {};
}

void SpecialItemManager::Credit() { SetSpecialItem(TextureName()); }

void SpecialItemManager::OnArrived() {
    // Clears the throw, so the rise line counts again only after another AddForce.
    bForce = false;
    ports_.tutorials->ActiveTutorialTipSpecial();
}

void SpecialItemManager::SetSpecialItem(const std::string& name) {
    if (GameManager* gm = GameManager::Instance())
        gm->SetSpecialItem(name);
}

} // namespace corvane
