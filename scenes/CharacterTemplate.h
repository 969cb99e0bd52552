#pragma once
// The hero of a run: the object "Character" in the stage with its picture, weapon, shield, power-up
// overlays, small health bar and speech bubble, and the hero's part of the main interface (health and mana
// bars with their values, the potion buttons, the gem and key counters, the speed panel).
#include "ports/SaveSlot.h"

namespace cv {
class Object;
}

namespace corvane {

class CharacterManager;

// stage: the parent the hero stands in, the same local space as the monsters and the floating numbers;
// mainUI: the run's main interface (GameManager::objMainUI); slot: the run's save slot, whose hero class
// decides what the attack button does. Returns the hero's controller, with every scene reference set. The
// hero starts standing: the Go button sets it walking.
CharacterManager* BuildCharacter(cv::Object* stage, cv::Object* mainUI, const SaveSlot& slot);

} // namespace corvane
