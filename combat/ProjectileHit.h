#pragma once
// What a projectile does to what it meets. Monsters and scenery are reached through their published
// operations ("Hitted", "DropCoin"), so a projectile needs no more of them than their names.
#include <string>

#include "platform/core/Math.h"

namespace cv {
class Object;
}

namespace corvane {

class RunPort;

class ProjectileHit {
public:
    // The monster takes a blow of attack kind `type`. False when target publishes no "Hitted".
    static bool HitMonster(cv::Object* target, int type);
    // The scenery throws out its coins. False when target publishes no "DropCoin".
    static bool DropCoin(cv::Object* target);
    // The blast of a bomb or a meteor: "effect03" at pos in front of the monsters, tagged so that the
    // monsters it touches know the blow (tag "bomb" or "explosion"), with its sound, and the run's shake
    // and vibration.
    static cv::Object* Blast(RunPort& run, cv::Vec3 pos, const std::string& tag);
    static void PlaySound(const std::string& name);
};

} // namespace corvane
