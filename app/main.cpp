/*
 * Passes the arguments to RunApp, whose result is the exit status.
 */
#include "app/App.h"

int main(int argc, char** argv) { return corvane::RunApp(argc, argv); }
