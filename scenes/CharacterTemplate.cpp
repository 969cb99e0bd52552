#include "scenes/CharacterTemplate.h"

#include <memory>
#include <string>
#include <vector>

#include "combat/CharacterManager.h"
#include "combat/FxSprite.h"
#include "combat/SkillManager.h"
#include "platform/anim/Animation.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

namespace corvane {
namespace {

// Where the hero stands in the stage: left of the sword's reach (monsters are pushed back at x -130), in
// front of the scenery and chests it passes (z 0) and behind the monsters (z -3).
constexpr cv::Vec3 kHeroPosition{-230, -155, -1};
// The weapon and shield sit on a pivot measured in hero heights, the unit of their idle bob.
constexpr float kHeroHeight = 160;

cv::Object* FindDescendant(cv::Object* root, const std::string& name) {
    for (cv::Object* child : root->children()) {
        if (child->name == name)
            return child;
        if (cv::Object* found = FindDescendant(child, name))
            return found;
    }
    return nullptr;
}

cv::Object* Child(const std::string& name, cv::Object* parent, cv::Vec3 pos) {
    cv::Object* o = cv::Object::Create(name, parent);
    o->localPosition = pos;
    return o;
}

cv::UISprite* Sprite(cv::Object* o, const std::string& spriteName, int depth) {
    auto* s = o->AddComponent<cv::UISprite>();
    s->spriteName = spriteName;
    s->depth = depth;
    return s;
}

cv::UILabel* Label(cv::Object* o, const std::string& text, int fontSize, int depth) {
    auto* l = o->AddComponent<cv::UILabel>();
    l->text = text;
    l->fontSize = fontSize;
    l->depth = depth;
    return l;
}

// A power-up overlay: its frames loop for as long as it is shown.
cv::Object* Overlay(const std::string& name, cv::Object* parent, cv::Vec3 pos, const std::string& frames,
                    int frameCount, float frameTime) {
    cv::Object* o = Child(name, parent, pos);
    auto* sprite = o->AddComponent<cv::SpriteRenderer>();
    sprite->SetTexture(frameCount > 1 ? frames + "_1" : frames);
    if (frameCount > 1) {
        o->AddComponent<FxSprite>();
        auto clip = std::make_shared<cv::AnimationClip>("loop", frameTime * static_cast<float>(frameCount),
                                                        cv::WrapMode::LOOP);
        auto& track = clip->AddTrack("", cv::AnimatedProperty::TEXTURE);
        for (int i = 0; i < frameCount; ++i)
            track.Key(frameTime * static_cast<float>(i), frames + "_" + std::to_string(i + 1));
        auto* anim = o->AddComponent<cv::Animation>();
        anim->AddClip(clip);
        anim->clip = "loop";
        anim->playAutomatically = true;
    }
    o->SetActive(false);
    return o;
}

void AddHeroClips(cv::Animation* anim) {
    // Walking: a bob of the body, the two frames swapped on the way.
    auto move = std::make_shared<cv::AnimationClip>("hero_move", 0.4f, cv::WrapMode::LOOP);
    move->AddTrack("Body", cv::AnimatedProperty::POSITION_Y)
        .Key(0, 0)
        .Key(0.1f, 5)
        .Key(0.2f, 0)
        .Key(0.3f, 5)
        .Key(0.4f, 0);
    move->AddEvent(0, "ShowTexture", cv::Value(int64_t{0}));
    move->AddEvent(0.2f, "ShowTexture", cv::Value(int64_t{1}));
    anim->AddClip(move);

    // Dying: the body falls back onto the ground. The revive plays it backwards.
    auto die = std::make_shared<cv::AnimationClip>("hero_die", 0.5f, cv::WrapMode::ONCE);
    die->AddTrack("Body", cv::AnimatedProperty::ROTATION_Z).Key(0, 0).Key(0.35f, 95).Key(0.5f, 90);
    die->AddTrack("Body", cv::AnimatedProperty::POSITION_Y).Key(0, 0).Key(0.35f, -45).Key(0.5f, -40);
    anim->AddClip(die);
    anim->clip = "hero_move";
}

cv::Object* HeroObject(cv::Object* stage, CharacterManager*& hero, CharacterManager::Refs& refs) {
    cv::Object* character = Child("Character", stage, kHeroPosition);
    character->tag = "Character";
    auto* box = character->AddComponent<cv::BoxCollider>();
    box->size = {90, 130};
    box->offset = {0, -10};
    auto* body = character->AddComponent<cv::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    hero = character->AddComponent<CharacterManager>();
    // The run starts with the world still: only a standing hero can be set walking by the Go button.
    hero->SetState(CharState::READY);
    auto* anim = character->AddComponent<cv::Animation>();
    AddHeroClips(anim);
    refs.aniCharacter = anim;

    cv::Object* bodyObj = Child("Body", character, {0, 0, 0});
    refs.sprCharacter = bodyObj->AddComponent<cv::SpriteRenderer>();
    cv::Object* hand = Child("Hand", bodyObj, {0, -30, -1});
    hand->localScale = {kHeroHeight, kHeroHeight, 1};
    const float itemScale = 0.75f / kHeroHeight;
    cv::Object* shield = Child("Shield", hand, {0.12f, 0.23f, -1});
    shield->localScale = {itemScale, itemScale, 1};
    shield->AddComponent<cv::SpriteRenderer>();
    refs.objShield = shield;
    cv::Object* weapon = Child("Weapon", hand, {0.32f, 0.02f, -2});
    weapon->localScale = {itemScale, itemScale, 1};
    weapon->AddComponent<cv::SpriteRenderer>();
    refs.objWeapon = weapon;

    refs.objShieldEffect = Overlay("ShieldEffect", character, {0, 0, -4}, "texture/fx/hero/shield", 1, 0);
    refs.objChargeEffect = Overlay("ChargeEffect", character, {0, 0, -4}, "texture/fx/hero/charge", 4, 0.08f);
    refs.objPowerEffect = Overlay("PowerEffect", character, {0, 10, 2}, "texture/fx/hero/power", 4, 0.1f);
    refs.objSpeedEffect = Overlay("SpeedEffect", character, {-20, 0, 2}, "texture/fx/hero/speed", 4, 0.08f);
    refs.objRunEffect = Overlay("RunEffect", character, {-10, -70, -3}, "texture/fx/hero/run", 4, 0.08f);
    refs.objReviveEffect =
        Overlay("ReviveEffect", character, {0, 10, -4}, "texture/fx/hero/revive", 6, 0.12f);

    cv::Object* mini = Child("MiniHpBar", character, {0, 95, -5});
    Sprite(mini, "mini_hp_frame", 20);
    refs.miniHpBar = Sprite(Child("Bar", mini, {0, 0, 0}), "mini_hp", 21);
    mini->SetActive(false);
    refs.objMiniHpBar = mini;

    // Over the hero's head and to the left, clear of the Go button that stands beside a waiting hero.
    // The bubble is a frame of the skin, wide enough for the longest line in any language, which shrinks
    // inside it rather than spill out.
    constexpr cv::Vec2 kBubble = {210, 80};
    cv::Object* dialogue = Child("Dialogue", character, {-60, 150, -5});
    cv::UISprite* bubble = Sprite(dialogue, "speech_bubble", 20);
    bubble->type = cv::SpriteType::SLICED;
    bubble->size = kBubble;
    auto* line = Label(Child("text", dialogue, {0, 0, 0}), "", 15, 21);
    line->size = bubble->ContentRect().size - cv::Vec2{6, 4};
    line->fit = cv::TextFit::WRAP;
    line->minFontSize = 9;
    line->color = cv::Color::FromBytes(40, 32, 48);
    dialogue->SetActive(false);
    refs.objCharacterDialogue = dialogue;
    return character;
}

// A bar: a frame, the filled sprite and its "cur/max" value over it.
cv::UISprite* Bar(const std::string& name, cv::Object* ui, cv::Vec3 pos, const std::string& fill,
                  cv::UILabel*& value) {
    cv::Object* frame = Child(name, ui, pos);
    Sprite(frame, "bar_frame", 1);
    cv::UISprite* bar = Sprite(Child("Fill", frame, {0, 0, -1}), fill, 2);
    value = Label(Child("Value", frame, {0, 0, -2}), "100/100", 16, 4);
    // Inside the bar whatever size the language gives it.
    value->size = {180, 24};
    value->fit = cv::TextFit::SHRINK;
    value->minFontSize = 10;
    return bar;
}

cv::UILabel* CounterWidget(const std::string& name, cv::Object* ui, cv::Vec3 pos, const std::string& icon) {
    cv::Object* o = Child(name, ui, pos);
    auto* picture = Sprite(Child("Icon", o, {0, 0, -1}), icon, 3);
    picture->size = {32, 32};
    auto* label = Label(Child("Label", o, {24, 0, -1}), "0", 24, 4);
    label->alignment = cv::TextAlign::LEFT;
    return label;
}

// The potion buttons belong to the main interface; the hero answers their taps and shows their counts.
// Without them (a small test scene) the hero makes its own.
cv::UILabel* PotionButton(const std::string& name, cv::Object* ui, cv::Vec3 pos, const std::string& icon,
                          cv::Object* hero, const char* handler) {
    cv::Object* o = FindDescendant(ui, name);
    if (!o) {
        o = Child(name, ui, pos);
        Sprite(o, "button_round", 2)->size = {72, 72};
        o->AddComponent<cv::UIButton>();
        Sprite(Child("Texture", o, {0, 0, -1}), icon, 3)->size = {44, 44};
    }
    if (auto* button = o->GetComponent<cv::UIButton>())
        button->onClick = {hero, handler, {}};
    // The count on a dark disc at the top right, opposite the pad mark.
    cv::Object* disc = Child("Count", o, {24, 24, -3});
    Sprite(disc, "button_round", 4)->size = {30, 30};
    disc->GetComponent<cv::UISprite>()->color = cv::Color::FromBytes(26, 26, 26);
    auto* count = Label(disc, "1", 20, 5);
    return count;
}

// The three fixed speeds sit in the main interface's "SpeedPanel", left of the fast-run toggle.
cv::Object* SpeedButtons(cv::Object* ui, cv::Object* hero) {
    cv::Object* panel = FindDescendant(ui, "SpeedPanel");
    if (!panel)
        panel = Child("SpeedPanel", ui, {444, 324, 0});
    const char* names[] = {"1xButton", "2xButton", "3xButton"};
    const char* handlers[] = {"ClickSpeed1x", "ClickSpeed2x", "ClickSpeed3x"};
    const char* captions[] = {"1x", "2x", "3x"};
    for (int i = 0; i < 3; ++i) {
        cv::Object* b = Child(names[i], panel, {-70.0f * static_cast<float>(3 - i), 0, 0});
        Sprite(b, "button_round", 2)->size = {52, 52};
        auto* button = b->AddComponent<cv::UIButton>();
        button->onClick = {hero, handlers[i], {}};
        Label(Child("Label", b, {0, 0, -1}), captions[i], 22, 4);
    }
    return panel;
}

// The Go button is the run's; pressing it sets the hero walking.
void WireGoButton(cv::Object* ui, cv::Object* hero) {
    cv::Object* go = FindDescendant(ui, "GoButton");
    auto* button = go ? go->GetComponent<cv::UIButton>() : nullptr;
    if (!button)
        return;
    if (button->onPress.method.empty())
        button->onPress = {hero, "OnPressGo", {}};
    if (button->onRelease.method.empty())
        button->onRelease = {hero, "OnReleaseGo", {}};
}

// The skill button pays the lightning; the attack button swings or casts, and its hold charges. Only the
// sorcerer's attack button casts on a click as well: a knight has no fireball. Returns the skill button.
cv::Object* WireSkillButtons(cv::Object* ui, cv::Object* hero, bool sorcerer) {
    cv::Object* skill = FindDescendant(ui, "SkillButton");
    if (skill) {
        auto* skills = skill->GetComponent<SkillManager>();
        if (!skills)
            skills = skill->AddComponent<SkillManager>();
        if (auto* button = skill->GetComponent<cv::UIButton>(); button && button->onClick.method.empty())
            button->onClick = {skill, "ClickSkill", {}};
    }
    cv::Object* attack = FindDescendant(ui, "WSkillButton");
    auto* button = attack ? attack->GetComponent<cv::UIButton>() : nullptr;
    if (!button)
        return skill;
    if (button->onPress.method.empty())
        button->onPress = {hero, "LeftSkillButtonDown", {}};
    if (button->onRelease.method.empty())
        button->onRelease = {hero, "LeftSkillButtonUp", {}};
    if (sorcerer && button->onClick.method.empty()) {
        if (!attack->GetComponent<SkillManager>())
            attack->AddComponent<SkillManager>();
        button->onClick = {attack, "ClickWSkill", {}};
    }
    return skill;
}

} // namespace

CharacterManager* BuildCharacter(cv::Object* stage, cv::Object* mainUI, const SaveSlot& slot) {
    CharacterManager* hero = nullptr;
    CharacterManager::Refs refs;
    cv::Object* character = HeroObject(stage, hero, refs);
    if (mainUI) {
        auto label = [&refs](Counter c) -> cv::UILabel*& { return refs.counterLabels[static_cast<int>(c)]; };
        refs.hpBar = Bar("HPBar", mainUI, {-330, 328, 0}, "bar_hp", refs.valueHP);
        refs.mpBar = Bar("MPBar", mainUI, {-330, 300, 0}, "bar_mp", refs.valueMP);
        label(Counter::Gem) = CounterWidget("Gem", mainUI, {-190, 328, 0}, "icon_gem");
        label(Counter::Key) = CounterWidget("Key", mainUI, {-190, 296, 0}, "icon_key");
        label(Counter::HpPotion) = PotionButton("HPPotionButton", mainUI, {-596, -304, 0}, "icon_hp_potion",
                                                character, "ClickHPPotion");
        label(Counter::ManaPotion) = PotionButton("ManaPotionButton", mainUI, {-510, -304, 0},
                                                  "icon_mana_potion", character, "ClickManaPotion");
        refs.objSpeedPanel = SpeedButtons(mainUI, character);
        WireGoButton(mainUI, character);
        refs.objCoolTime = WireSkillButtons(mainUI, character, slot.selectCharacter == 2);
    }
    hero->SetRefs(refs);
    return hero;
}

} // namespace corvane
