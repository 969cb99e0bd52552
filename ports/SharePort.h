#pragma once
// Sharing: the picture of the moment the stage's top monster falls, and the share sheet it goes to.
namespace corvane {

class SharePort {
public:
    virtual ~SharePort() = default;

    virtual void TakeSnapshot() = 0;
    virtual bool HasSnapshot() const = 0;
    virtual void ReleaseSnapshot() = 0;
    // The picture saved among the player's pictures and offered with the game's text and link.
    virtual void ShareSnapshot() = 0;
};

} // namespace corvane
