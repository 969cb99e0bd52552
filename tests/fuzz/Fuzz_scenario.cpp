// The scenario checker on any text: every line is read and refused or accepted, nothing runs.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/ScenarioRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string script(reinterpret_cast<const char*>(data), size);
    std::ostringstream out;
    corvane::ScenarioRunner runner({}, out);
    const int status = runner.Check(script);
    // Malformed exactly when a refusal was printed.
    if ((status == 2) != !out.str().empty() || (status != 0 && status != 2))
        __builtin_trap();
    return 0;
}
