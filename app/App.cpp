#include "app/App.h"

#include <cstdio>

namespace corvane {
int RunApp(int, char**) {
    std::puts("corvane");
    return 0;
}
}  // namespace corvane
