#pragma once
// Sharing: the picture of the moment the stage's top monster falls.
namespace corvane {

class SharePort {
public:
    virtual ~SharePort() = default;

    virtual void TakeSnapshot() = 0;
};

} // namespace corvane
