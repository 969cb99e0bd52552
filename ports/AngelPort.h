#pragma once
// The angel that flies over the run, as the run reaches it: the pace of its flights, and its reward
// buttons, one of which is shown again with every flight.
namespace corvane {

class AngelPort {
public:
    virtual ~AngelPort() = default;

    virtual void SetAngelSpeed(float speed) = 0;
    virtual void ChangeButtonType() = 0;
};

} // namespace corvane
