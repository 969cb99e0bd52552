#pragma once
// The princess of the real ending, as the end of the last stage reaches her: her jump starts the
// celebration that opens the ending panel.
namespace corvane {

class PrincessPort {
public:
    virtual ~PrincessPort() = default;

    virtual void Jump() = 0;
};

} // namespace corvane
