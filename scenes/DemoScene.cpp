// A showcase of the desktop backend: a scrolling backdrop, walking sprites, a label in each of the twelve
// languages, a button for mouse and pad, and a looping sound. `corvane --scene DemoScene` opens it.
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/res/Resources.h"
#include "platform/res/Texture.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "ports/InputAction.h"
#include "scenes/GameScenes.h"

namespace corvane {
namespace {

// Walks left at its own speed and comes back in from the right; flips between its two frames.
class DemoWalker : public cv::Component {
public:
    float speed = 120;
    // Texture paths, not pointers, since the renderer is switched by path.
    std::string frame1, frame2;
    float clock = 0;
    void Update() override {
        gameObject->Translate({-speed * cv::Time::DeltaTime(), 0, 0});
        // Jumps to exactly 760 and drops any overshoot. A walker with speed 0 placed inside the
        // range never gets here and only animates in place.
        if (gameObject->localPosition.x < -760)
            gameObject->localPosition.x = 760;
        clock += cv::Time::DeltaTime();
        // Truncating clock * 4 holds each frame for a quarter of a second: at 0.30 s the product
        // 1.2 becomes 1, which is odd, so frame2 shows; at 0.55 s it becomes 2 and frame1 is back.
        if (auto* r = gameObject->GetComponent<cv::SpriteRenderer>())
            r->SetTexture(static_cast<int>(clock * 4) % 2 ? frame2 : frame1);
    }
};

// Scrolls the backdrop's texture offset.
class DemoScroll : public cv::Component {
public:
    float speed = 0.03f;
    void Update() override {
        // Needs a SpriteRenderer on the same object; BuildDemo adds this component only to the
        // backdrop, which Sprite() has given one.
        auto* r = gameObject->GetComponent<cv::SpriteRenderer>();
        cv::Vec2 off = r->mainTextureOffset();
        // Adds to the offset read back from the renderer, so the scroll keeps no state of its own;
        // the vertical offset is set to 0 on every update.
        r->SetTextureOffset("_MainTex", {off.x + speed * cv::Time::DeltaTime(), 0});
    }
};

// Counts presses and shows them. BuildDemo sets counter and button only after adding this
// component, so neither may be used while the component is being added: Start needs the button,
// OnButton the counter.
class DemoController : public cv::Component, public cv::SceneSingleton<DemoController> {
    CV_TYPE(DemoController)
public:
    int clicks = 0;
    cv::UILabel* counter = nullptr;
    cv::UIButton* button = nullptr;
    // Selecting the button up front lets the confirm action press it before the mouse has touched
    // anything.
    void Start() override { cv::UIInput::SetSelected(button); }
    void Update() override {
        // Return (or pad A) presses the selected button.
        if (ActionDown(InputAction::Confirm))
            cv::UIInput::Submit();
    }
    void OnButton() {
        ++clicks;
        counter->text = "Pressed " + std::to_string(clicks) + (clicks == 1 ? " time" : " times");
        // The click plays as a one-shot on the same source that carries the looping title music;
        // without a source the count still goes up.
        if (auto* a = gameObject->GetComponent<cv::AudioSource>())
            a->PlayOneShot(cv::Resources::LoadAudioClip("Sounds/sfx_se_ui_menu_01"), 1.0f);
    }
};
CV_DESCRIBE(DemoController) {
    t.Field("clicks", &DemoController::clicks);
    // The button's onClick finds the method by this string, so renaming it means changing
    // BuildDemo too.
    t.Method("OnButton", &DemoController::OnButton);
}

cv::Object* Sprite(const std::string& name, const std::string& texture, cv::Vec3 pos, float scale = 1) {
    cv::Object* o = cv::Object::Create(name);
    o->localPosition = pos;
    o->localScale = {scale, scale, 1};
    o->AddComponent<cv::SpriteRenderer>()->SetTexture(texture);
    return o;
}

void BuildDemo(cv::Scene&) {
    Sprite("Sky", "texture/map/stage1_sky", {0, 0, 110});
    cv::Object* bg = Sprite("Backdrop", "texture/map/stage1", {0, 0, 100});
    bg->AddComponent<DemoScroll>();
    // Ten tiles at a spacing of 128 put the centres from -576 to 576, symmetric about the middle
    // of the view.
    for (int i = 0; i < 10; ++i)
        Sprite("Ground", "texture/tile/tile1", {-576.0f + 128.0f * i, -296, 50});

    struct Walker {
        const char* name;
        float x, speed;
    };
    const Walker walkers[] = {{"Bat", 200, 90}, {"Slime", 420, 60}, {"Skeleton Warrior", 700, 40}};
    const std::string hero = "texture/character/Knight M_";
    cv::Object* knight = Sprite("Hero", hero + "1", {-420, -150, 0});
    auto* hw = knight->AddComponent<DemoWalker>();
    // Standing still keeps the hero on his spot while Update goes on swapping his two frames.
    hw->speed = 0;
    hw->frame1 = hero + "1";
    hw->frame2 = hero + "2";
    int n = 0;
    for (const Walker& w : walkers) {
        // Any two monster frames will do: take them from the folder in order.
        auto textures = cv::Resources::LoadAllTextures("texture/monster");
        // A walker needs two frames, and with a single texture the modulus below would be 0. The
        // folder is the same for every walker, so the loop ends instead of trying the next.
        if (textures.size() < 2)
            break;
        // The modulus keeps pick at most size - 2, so pick + 1 is a valid index too. With 20
        // textures, n = 1 gives 74 % 19 = 17, and n = 2 gives 148 % 19 = 15.
        std::size_t pick = (static_cast<std::size_t>(n) * 37 * 2) % (textures.size() - 1);
        // Rounding down to an even index makes each pair start at 0, 2, 4 and so on: 17 becomes 16
        // and 15 becomes 14.
        pick -= pick % 2;
        cv::Object* m = cv::Object::Create(w.name);
        m->localPosition = {w.x, -150, 0};
        auto* r = m->AddComponent<cv::SpriteRenderer>();
        r->texture = textures[pick];
        auto* mw = m->AddComponent<DemoWalker>();
        mw->speed = w.speed;
        mw->frame1 = textures[pick]->path;
        mw->frame2 = textures[pick + 1]->path;
        ++n;
    }

    cv::Object* ui = cv::Object::Create("UI");
    ui->AddComponent<cv::UIPanel>()->depth = 10;
    struct Line {
        const char* language;
        const char* font;
        const char* text;
    };
    const Line lines[] = {
        {"English", "enFont", "Welcome, hero!"},           {"Korean", "krFont", "환영합니다, 용사여!"},
        {"Japanese", "jaFont", "ようこそ、勇者よ！"},      {"ChineseTraditional", "chFont", "歡迎你，勇者！"},
        {"ChineseSimplified", "chFont", "欢迎你，勇者！"}, {"Portuguese", "enFont", "Bem-vindo, herói!"},
        {"German", "enFont", "Willkommen, Held!"},         {"Russian", "ruFont", "Добро пожаловать, герой!"},
        {"Vietnamese", "enFont", "Chào mừng, anh hùng!"},  {"Spanish", "enFont", "¡Bienvenido, héroe!"},
        {"Italian", "enFont", "Benvenuto, eroe!"},         {"Turkish", "enFont", "Hoş geldin, kahraman!"}};
    // The bound repeats the length of lines, so a language added or removed there must change it
    // too.
    for (int i = 0; i < 12; ++i) {
        cv::Object* o = cv::Object::Create(std::string("Label") + lines[i].language, ui);
        // The first six go in the left column, the rest in the right, 40 units apart going down: i
        // = 7 lands at x 330, y 300 - 40 = 260.
        o->localPosition = {i < 6 ? -330.0f : 330.0f, 300.0f - 40.0f * (i % 6), 0};
        auto* l = o->AddComponent<cv::UILabel>();
        l->font = lines[i].font;
        l->fontSize = 26;
        l->text = std::string("[ffe08a]") + lines[i].language + "[-]  " + lines[i].text;
    }

    cv::Object* controller = cv::Object::Create("DemoController");
    auto* demo = controller->AddComponent<DemoController>();
    auto* audio = controller->AddComponent<cv::AudioSource>();
    audio->clip = cv::Resources::LoadAudioClip("Sounds/sfx_bgm_title");
    audio->loop = true;
    audio->music = true;
    audio->SetVolume(0.35f);
    audio->playOnAwake = true;

    cv::Object* buttonObj = cv::Object::Create("DemoButton", ui);
    buttonObj->localPosition = {0, 20, 0};
    auto* sprite = buttonObj->AddComponent<cv::UISprite>();
    sprite->spriteName = "button_wide";
    auto* button = buttonObj->AddComponent<cv::UIButton>();
    // The target is the controller's object, not the button's own: the press is passed by name to
    // DemoController, with no arguments.
    button->onClick = {controller, "OnButton", {}};
    cv::Object* caption = cv::Object::Create("Caption", buttonObj);
    caption->localPosition = {0, 0, -1};
    auto* cl = caption->AddComponent<cv::UILabel>();
    cl->text = "Press me";
    cl->fontSize = 28;
    // Puts the caption above the button's picture, which keeps its default depth.
    cl->depth = 1;

    cv::Object* counter = cv::Object::Create("Counter", ui);
    counter->localPosition = {0, -40, 0};
    auto* label = counter->AddComponent<cv::UILabel>();
    label->text = "Mouse, touch, Return or pad A";
    label->fontSize = 22;
    // These hand-overs come last because the label and the button are made after the controller.
    demo->counter = label;
    demo->button = button;
}

} // namespace

void RegisterDemoScene() { cv::SceneManager::Register("DemoScene", BuildDemo); }

} // namespace corvane
