#pragma once
// The desktop's games-service screen over the menu: a dimmed window with a title, two columns of rows and
// a close button, hidden until the games service opens it.
namespace cv {
class Object;
}

namespace corvane {

void BuildGamesServiceScreen(cv::Object* ui);

} // namespace corvane
