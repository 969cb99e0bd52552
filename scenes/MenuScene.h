#pragma once
// The menu scene "MenuScene": the menu controller, its screens and dialogs, and the wiring of the parts it
// reaches through its ports.
namespace corvane {

void RegisterMenuScene();

} // namespace corvane
