#pragma once
// The places of the stage that every actor of the run shares, in stage-local units.
namespace corvane {

// Scrolling objects and walking monsters leave the stage below this x.
inline constexpr float kDespawnX = -700;

} // namespace corvane
