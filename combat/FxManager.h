#pragma once
// The run's visual effects: one pool per effect template, an effect handed out at a position and taken
// back after its life. Every hand-out carries a number and every return checks it, so a late return of an
// earlier hand-out never hides or pushes the effect that is showing now. The run reaches it as its
// EffectPort.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Pool.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneSingleton.h"
#include "ports/EffectPort.h"

namespace cv {
class TrailRenderer;
}

namespace corvane {

// One effect of the catalogue: its pool size and how long its callers keep it shown.
struct FxEntry {
    std::string_view name;
    short poolSize;
    float life;
};

class FxManager : public cv::Component, public cv::SceneSingleton<FxManager>, public EffectPort {
    CV_TYPE(FxManager)
public:
    using FxPool = cv::Pool<cv::Object*>;

    // What the scene builder hands it: the run's holder of pooled objects, where the copies go.
    struct Refs {
        cv::Object* objectPool = nullptr;
    };

    // The folder the effect templates are registered under.
    static constexpr std::string_view kTemplateFolder = "Effect/PS/";

    // The one in the scene; when there is none, an object "FxManager" with the component is made.
    static FxManager* Instance();

    static std::span<const FxEntry> Catalogue();
    static short PoolSizeOf(std::string_view name);
    // 0 for a name outside the catalogue.
    static float LifeOf(std::string_view name);

    void SetRefs(const Refs& refs) { refs_ = refs; }

    // Pools every template under the template folder that has none yet; the copies go under objectPool.
    void LoadFx() override;
    std::unique_ptr<FxPool> CreatePool(const cv::ObjectTemplate& obj, short cnt);

    // Null, with an error line, for a name without a template.
    cv::Object* Play_Fx(const std::string& name, cv::Vec3 pos);
    cv::Object* Play_Fx(const std::string& name);
    // Plays and starts the return on this manager, which outlives the monster or scenery it was played for.
    cv::Object* Play_Fx(const std::string& name, cv::Vec3 pos, float life) override;

    // Returns obj to the pool of name now (a trail is cleared first, the push follows at the end of frame).
    void PushGO(const std::string& name, cv::Object* obj);
    // The return after waitSecond seconds of game time, for the caller to start on a component that
    // outlives the effect. It belongs to the hand-out showing when it is made.
    cv::Routine PushGO(const std::string& name, cv::Object* obj, float waitSecond);
    // PushGO(name, obj, waitSecond) started on this manager.
    void StartPushGO(const std::string& name, cv::Object* obj, float waitSecond);

    const FxPool* GetPool(std::string_view name) const;
    int ShownCount() const;
    int TemplateCount() const { return static_cast<int>(fxData_.size()); }
    int PoolCount() const { return static_cast<int>(fxLocalRes_.size()); }

private:
    FxPool* FindPool(std::string_view name);
    uint64_t HandOutNumber(const std::string& name, cv::Object* obj);
    cv::Object* Take(const std::string& name);
    // Checks the hand-out and collects the trails; false when this return must do nothing.
    bool BeginReturn(const std::string& name, cv::Object* obj, uint64_t number,
                     std::vector<cv::TrailRenderer*>& trails);
    void FinishReturn(const std::string& name, cv::Object* obj, uint64_t number);
    cv::Routine ReturnAfter(std::string name, cv::Object* obj, uint64_t number, float waitSecond);
    cv::Routine ResetTrailRenderer(std::vector<cv::TrailRenderer*> trails, std::string name, cv::Object* obj,
                                   uint64_t number);

    std::vector<cv::ObjectTemplate> fxData_;
    std::unordered_map<std::string, std::unique_ptr<FxPool>> fxLocalRes_;
    // Hand-outs whose trail is being cleared: a second return of one of them is a double return.
    std::unordered_map<cv::Object*, uint64_t> clearingTrail_;
    Refs refs_;
};

} // namespace corvane
