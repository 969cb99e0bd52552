/*
 * Makes the angel, the princess and the boss effects and hands them to the wiring, which connects
 * the two figures later. The figures' objects also go into the run's references; the effects go to
 * the wiring alone.
 */
#include "scenes/RunFigures.h"

#include <cstdint>

#include "combat/AngelManager.h"
#include "combat/PrincessManager.h"
#include "platform/core/Object.h"
#include "platform/ui/UIButton.h"
#include "run/RunRefs.h"
#include "scenes/AngelTemplate.h"
#include "scenes/BonfireTemplate.h"
#include "scenes/BossEffectTemplates.h"
#include "scenes/BossProjectileTemplates.h"
#include "scenes/PrincessTemplate.h"
#include "scenes/RunWiring.h"

namespace corvane {

void BuildRunFigures(RunRefs& refs, cv::Object* world, cv::Object* controller, RunWiring& wiring) {
    AngelManager* angel = BuildAngel(world);
    refs.objAngel = angel->gameObject;
    // Without a real ending panel she goes under the world, so objPrincess is still set.
    PrincessManager* princess = BuildPrincess(refs.objRealEnding ? refs.objRealEnding : world);
    refs.objPrincess = princess->gameObject;
    wiring.SetFigures(*angel, *princess, BuildBossEffects(world));
    // The boss button calls this stage's boss (0).
    if (cv::Object* button = refs.objBossButton)
        if (auto* press = button->GetComponent<cv::UIButton>())
            press->onClick = {controller, "ClickCallBoss", {int64_t{0}}};
}

// Call it after the plain entries are registered, or they would replace these.
void RegisterFigureTemplates(const RunPorts& ports) {
    RegisterBossProjectileTemplates(ports);
    RegisterBonfireTemplate(ports);
}

} // namespace corvane
