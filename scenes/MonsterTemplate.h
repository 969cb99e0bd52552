#pragma once
// The monster object template: an object "Monster" (copies "Monster(Clone)") tagged "Monster", with a
// trigger box, a body, the MonsterManager, its picture on the child "Body" and the small health bar
// "miniHpUI/miniHpBar". The spawner scales it (128, 192, 256) and turns it half a turn toward the hero.
namespace corvane {

struct RunPorts;

// Registers the template as the resource "Pool/Monster", replacing one registered there before. Every copy
// is connected to ports.
void RegisterMonsterTemplate(const RunPorts& ports);

} // namespace corvane
