#pragma once
// The target searches of the hero's attacks over the stage holder ("StagePool"): the lightning skill's
// group, the lamp's blast around a dying monster, the air strike's nearest airborne monster. Positions are
// local positions of the holder's active descendants; only monsters ("Monster(Clone)") and scenery
// ("Deco(Clone)") are found.
//
// Every search returns a list of its own. A free skill can start from inside another attack's walk over
// its targets (a kill's artifact hook): a shared list would be cleared under that walk.
#include <vector>

namespace cv {
class Object;
}

namespace corvane {

class TargetSearch {
public:
    static constexpr float kReach = 100;       // around the anchor or the exploding monster
    static constexpr float kMonsterEdge = 630; // monsters from here on are not yet in reach
    static constexpr float kBossEdge = 700;    // the lightning reaches a boss a little further

    // The monster with the smallest x is the anchor (dead ones too); the list holds, in scan order, the
    // living monsters within reach of it short of the edge and the scenery within reach of it. Empty
    // without a monster.
    static std::vector<cv::Object*> GetSkillTargetMonster(cv::Object* stagePool);
    // The living monsters within reach of objTmp short of the edge, objTmp's own place left out, and the
    // scenery within reach of it.
    static std::vector<cv::Object*> GetExplosionTargetMonster(cv::Object* stagePool, cv::Object* objTmp);
    // The airborne monster with the smallest x short of the edge; at most one.
    static std::vector<cv::Object*> GetAirTargetMonster(cv::Object* stagePool);

    static bool IsMonster(const cv::Object* obj);
    static bool IsDeco(const cv::Object* obj);
};

} // namespace corvane
