#pragma once
// The command line: the game with a window, or headless with a scenario script.
namespace corvane {
int RunApp(int argc, char** argv);
}
