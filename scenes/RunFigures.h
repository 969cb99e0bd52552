#pragma once
// The figures of the run scene that come and go beside the monsters: the bosses' effects (made once,
// reused by every boss), the angel and the princess, the boss button's call, and the pooled templates of
// the bosses' projectiles and the bonfire.
namespace cv {
class Object;
}

namespace corvane {

struct RunPorts;
struct RunRefs;
class RunWiring;

// Builds them into the world and the real ending's panel, puts them in refs (objAngel, objPrincess) and
// hands them to the wiring; before the wiring's Connect.
void BuildRunFigures(RunRefs& refs, cv::Object* world, cv::Object* controller, RunWiring& wiring);
// Registers "Pool/Hornshot", "Pool/BossFire" and "Pool/Bonfire", replacing the plain entries.
void RegisterFigureTemplates(const RunPorts& ports);

} // namespace corvane
