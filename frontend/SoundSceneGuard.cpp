/*
 * Ends the scene's loops as it is destroyed; Existing keeps teardown from creating a player.
 */
#include "frontend/SoundSceneGuard.h"

#include "frontend/SoundManager.h"

namespace corvane {

void SoundSceneGuard::OnDestroy() {
    if (SoundManager* player = SoundManager::Existing())
        player->StopSceneLoops();
}

} // namespace corvane
