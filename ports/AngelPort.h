#pragma once
// The angel that flies over the run, as the run reaches it.
namespace corvane {

class AngelPort {
public:
    virtual ~AngelPort() = default;

    virtual void SetAngelSpeed(float speed) = 0;
};

} // namespace corvane
