#pragma once
// The run scene "MainScene": the run controller, the world's holders, the main interface, the panels and
// dialogs, and the templates of every pooled object.
namespace corvane {

void RegisterMainScene();

} // namespace corvane
