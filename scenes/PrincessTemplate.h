#pragma once
// The princess of the good ending: the object "Princess" over the real ending's panel, hidden until the
// ending shows her, with her two pictures, her jump "princess_jump" and the heart "Heart" that rises over
// her and hides itself at the end of its clip.
namespace cv {
class Object;
}

namespace corvane {

class PrincessManager;

PrincessManager* BuildPrincess(cv::Object* realEnding);

} // namespace corvane
