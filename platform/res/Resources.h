#pragma once
// Assets by resource path under one root folder: text assets, textures ("texture/monster/Bat_1" is
// ROOT/texture/monster/Bat_1.png), sound clips and object templates. A missing asset is none, never a
// crash; a path that would leave the root (an absolute path or a ".." part) is refused as none.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

namespace cv {

class Texture;
class AudioClip;

class Resources {
public:
    // The asset root. Until set, the "assets" folder beside the running program (or one level up).
    static void SetRoot(const std::string& dir);
    static const std::string& Root();

    // The text of path, path + ".csv" or path + ".txt", the first that is a file.
    static std::optional<std::string> LoadText(std::string_view path);

    // path + ".png"; the size comes from the file's header. The same path gives the same texture.
    static const Texture* LoadTexture(std::string_view path);
    // Every texture directly in the folder, sorted byte-wise on the file stem.
    static std::vector<const Texture*> LoadAllTextures(std::string_view folder);

    // path + ".wav", else path + ".ogg". The clip's name is the last part of the path.
    static const AudioClip* LoadAudioClip(std::string_view path);
    static std::vector<const AudioClip*> LoadAllAudioClips(std::string_view folder);

    // Object templates by path ("BossEffect/Boss_effect_01"), registered by the scene builders. They
    // outlive Engine::Reset, like the scene builders do.
    static void RegisterTemplate(const std::string& path, ObjectTemplate objectTemplate);
    static const ObjectTemplate* FindTemplate(std::string_view path);
    // Templates directly in the folder, sorted byte-wise on their last path part.
    static std::vector<const ObjectTemplate*> FindAllTemplates(std::string_view folder);
    static void ClearTemplates();

    // A relative path without ".." parts; the folder forms may be empty (the root itself).
    static bool IsSafePath(std::string_view path, bool allowEmpty = false);
    // Forgets cached textures and clips (the objects stay valid: pointers handed out never dangle).
    static void ClearCache();
};

// The stem of a resource path: "texture/item/Sword_1" -> "Sword_1".
std::string_view ResourceStem(std::string_view path);

} // namespace cv
