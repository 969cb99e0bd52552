#pragma once
// The nine-slice borders of the interface skin, read once per asset root from "texture/ui/slices.txt"
// (written by the art generator beside the pictures). One line a picture:
//   NAME LEFT TOP RIGHT BOTTOM EDGES CENTER
// NAME is a sprite name (under texture/ui/) or a resource path, the widths are texture pixels, EDGES and
// CENTER are "tile" or "stretch". "#" starts a comment line. A line that does not read so is skipped
// with a warning, and a picture without a line draws unsliced.
#include <string>
#include <string_view>

#include "platform/render/NineSlice.h"

namespace cv {

class SkinSlices {
public:
    // The slice of the texture at this resource path ("texture/ui/panel"); null when it has none.
    static const SpriteSlice* Find(std::string_view texturePath);
    // Reads the table from text (for tests and a reload); the lines it took.
    static int Load(std::string_view text);
    // Forgets the table: the next Find reads the file again.
    static void Clear();
};

} // namespace cv
