#pragma once
// The user's pictures folder as the desktop names it (XDG): $XDG_PICTURES_DIR, else its line in
// user-dirs.dirs ($XDG_CONFIG_HOME, else ~/.config), else ~/Pictures. Empty when there is no home either.
#include <string>

namespace cv {

class SharePictures {
public:
    static std::string PicturesFolder();
    // The value of an XDG_PICTURES_DIR line of a user-dirs.dirs text, with $HOME expanded; empty if none.
    static std::string ReadUserDirs(const std::string& text, const std::string& home);
};

} // namespace cv
