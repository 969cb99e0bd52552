#pragma once
// The end of a try as the hero and the monsters reach it: the game-over panel's figures, the try count,
// the retry and the stage's end after its top monster. The run controller answers it.
namespace corvane {

class GameOverPort {
public:
    virtual ~GameOverPort() = default;

    virtual void GameOverSetData() = 0;
    virtual void DisplayRetryCount() = 0;
    // type 2: the next stage, without an interstitial.
    virtual void Retry(int type) = 0;
    // Starts the end of the stage: wait seconds of game time, then the clear panel or an ending.
    virtual void EndGame(float wait) = 0;
};

} // namespace corvane
