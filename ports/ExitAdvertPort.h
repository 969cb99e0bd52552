#pragma once
// The exit advert of the ad-supported edition: shown once the player has confirmed leaving, it ends the
// program when the player leaves through it.
namespace corvane {

class ExitAdvertPort {
public:
    virtual ~ExitAdvertPort() = default;

    virtual void ShowExitAdvert() = 0;
};

} // namespace corvane
