#pragma once
// The figures an artifact's description shows for level L, in place of "[%1]" and "[%2]". Artifact 15's
// second figure is the one its ability has a level lower; a number outside 1..20 leaves the text as it is.
#include <string>

namespace corvane::ArtifactTooltipText {

std::string AddDescription(std::string text, int number, int level);

} // namespace corvane::ArtifactTooltipText
