/*
 * Finds assets by relative path under a root folder, with one process-wide state holding the root,
 * the loaded textures and clips, and the registered templates. A texture or clip load looks in the
 * cache, then checks the path with IsSafePath, finds the file and stores the new object before
 * handing out a plain pointer. The folder forms list file stems and put each through the single
 * load, so both give the same pointers. Text is read anew on each call, and templates never touch
 * the disk.
 */
#include "platform/res/Resources.h"

#include <algorithm>
#include <array>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/res/Texture.h"

namespace cv {
namespace fs = std::filesystem;

namespace {

// The texture and clip maps hold plain pointers into the two stores, so emptying a map forgets the
// path but destroys no object. Templates are held by value, so a pointer to one lasts only as long
// as its map entry.
struct ResourceState {
    std::string root;
    bool rootChosen = false;
    std::map<std::string, Texture*, std::less<>> textures;
    std::map<std::string, AudioClip*, std::less<>> clips;
    // Owned for the life of the process, so that a pointer once handed out stays valid after a cache
    // clear or a root change.
    std::deque<std::unique_ptr<Texture>> textureStore;
    std::deque<std::unique_ptr<AudioClip>> clipStore;
    std::map<std::string, ObjectTemplate, std::less<>> templates;
    // Textures and clips draw from the same counter, so an id is never shared between the two
    // kinds.
    uint64_t nextId = 1;
};

// Built on first use, so code that runs during static initialisation can already register
// templates or load assets.
ResourceState& State() {
    static ResourceState state;
    return state;
}

// For a program at /opt/game/bin/run this tries /opt/game/bin/assets, then /opt/game/assets. If
// neither is a folder, or the link cannot be read, the relative "assets" is resolved against the
// working directory.
std::string DefaultRoot() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path dir = exe.parent_path();
        for (const fs::path& candidate : {dir / "assets", dir.parent_path() / "assets"})
            if (fs::is_directory(candidate, ec))
                return candidate.string();
    }
    return "assets";
}

// The error_code form turns a missing or unreachable file into false instead of an exception.
bool IsRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// An empty file gives an empty string; only a file that cannot be opened gives none.
std::optional<std::string> ReadWholeFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Width and height from the IHDR chunk, which a valid PNG carries first.
bool ReadPngSize(const fs::path& p, int& width, int& height) {
    std::ifstream in(p, std::ios::binary);
    // 24 bytes reach just to the end of the height: signature 0-7, chunk length 8-11, chunk type
    // 12-15, width 16-19, height 20-23. A shorter file fails the read.
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size()))
        return false;
    static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(kSignature.begin(), kSignature.end(), head.begin()))
        return false;
    if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R')
        return false;
    // PNG stores numbers with the high byte first: 00 00 01 00 is 256. Each byte is widened to
    // uint32_t before the shift, so a high byte of 0x80 or more does not shift into the sign bit
    // of an int.
    auto be32 = [&](int at) {
        return (uint32_t(head[at]) << 24) | (uint32_t(head[at + 1]) << 16) | (uint32_t(head[at + 2]) << 8) |
               uint32_t(head[at + 3]);
    };
    uint32_t w = be32(16), h = be32(20);
    // The upper bound keeps both casts to int below in range. width and height are written only on
    // success.
    if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// "texture/item/" and "Sword_1" give "texture/item/Sword_1". An empty folder adds no slash,
// because IsSafePath would refuse a path that starts with one.
std::string JoinFolder(std::string_view folder, std::string_view stem) {
    std::string out(folder);
    while (!out.empty() && out.back() == '/')
        out.pop_back();
    if (!out.empty())
        out += '/';
    out += stem;
    return out;
}

// Stems of the files directly in folder with one of the extensions (the first extension wins for a stem
// present twice), sorted byte-wise.
std::vector<std::string> ListStems(std::string_view folder,
                                   std::initializer_list<std::string_view> extensions) {
    std::vector<std::string> stems;
    fs::path dir = fs::path(Resources::Root()) / std::string(folder);
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
        return stems;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec))
            continue;
        std::string ext = it->path().extension().string();
        // The comparison is case-sensitive, so "Bat_1.PNG" is not listed.
        if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end())
            continue;
        stems.push_back(it->path().stem().string());
    }
    // Directory order is unspecified, so sorting makes the result repeatable. It also brings equal
    // stems together, which std::unique needs to drop the second of "hit.ogg" and "hit.wav".
    std::sort(stems.begin(), stems.end());
    stems.erase(std::unique(stems.begin(), stems.end()), stems.end());
    return stems;
}

} // namespace

// The result is a view into path and must not outlive its characters. An extension is not removed,
// and a path ending in a slash gives an empty stem.
std::string_view ResourceStem(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

void Resources::SetRoot(const std::string& dir) {
    ResourceState& s = State();
    // Setting the same root again keeps the cache and so the ids of the loaded assets.
    if (s.rootChosen && s.root == dir)
        return;
    // Cache keys are relative to the root, so without this a path loaded before would still give
    // the old root's asset. Templates do not depend on the root and stay.
    ClearCache();
    s.root = dir;
    s.rootChosen = true;
}

const std::string& Resources::Root() {
    ResourceState& s = State();
    // The default is worked out once, on the first call that needs it, and then kept until
    // SetRoot.
    if (!s.rootChosen) {
        s.root = DefaultRoot();
        s.rootChosen = true;
    }
    return s.root;
}

bool Resources::IsSafePath(std::string_view path, bool allowEmpty) {
    if (path.empty())
        return allowEmpty;
    // Joining an absolute path to the root with fs::path's "/" would replace the root altogether.
    // A NUL would end the name early when it reaches the operating system.
    if (path.front() == '/' || path.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // Compares whole parts, so "a/../b" is refused while "a..b" passes. The <= lets a trailing
    // slash yield one last empty part, which is accepted.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (part == "..")
            return false;
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return true;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    if (!IsSafePath(path)) {
        Log::Warning("Resources: refused path " + std::string(path));
        return std::nullopt;
    }
    fs::path base = fs::path(Root()) / std::string(path);
    for (std::string_view ext : {"", ".csv", ".txt"}) {
        fs::path p = base;
        // += appends to the file name, where / would add a new part; a dot already in the name is
        // kept, so "level.1" becomes "level.1.csv".
        p += std::string(ext);
        // The first file found decides: if it cannot be read, the later extensions are not tried.
        if (IsRegularFile(p))
            return ReadWholeFile(p);
    }
    return std::nullopt;
}

const Texture* Resources::LoadTexture(std::string_view path) {
    ResourceState& s = State();
    // A hit needs no path check, since only paths that passed it are ever stored. Failures are not
    // stored, so a file added later is found by the next call.
    if (auto it = s.textures.find(path); it != s.textures.end())
        return it->second;
    if (!IsSafePath(path)) {
        Log::Warning("Resources: refused path " + std::string(path));
        return nullptr;
    }
    fs::path file = fs::path(Root()) / (std::string(path) + ".png");
    if (!IsRegularFile(file))
        return nullptr;
    int w = 0, h = 0;
    if (!ReadPngSize(file, w, h)) {
        Log::Warning("Resources: not a texture: " + std::string(path));
        return nullptr;
    }
    auto tex = std::make_unique<Texture>();
    tex->path = std::string(path);
    tex->file = file.string();
    tex->width = w;
    tex->height = h;
    tex->id = s.nextId++;
    // Taken before the move, which leaves tex null. The texture itself stays where it is on the
    // heap, so the pointer holds as the store grows.
    Texture* raw = tex.get();
    s.textureStore.push_back(std::move(tex));
    s.textures.emplace(std::string(path), raw);
    return raw;
}

std::vector<const Texture*> Resources::LoadAllTextures(std::string_view folder) {
    std::vector<const Texture*> out;
    if (!IsSafePath(folder, true)) {
        Log::Warning("Resources: refused folder " + std::string(folder));
        return out;
    }
    // A file that is not a valid PNG is logged by LoadTexture and left out, so the result can be
    // shorter than the folder's listing.
    for (const std::string& stem : ListStems(folder, {".png"}))
        if (const Texture* t = LoadTexture(JoinFolder(folder, stem)))
            out.push_back(t);
    return out;
}

const AudioClip* Resources::LoadAudioClip(std::string_view path) {
    ResourceState& s = State();
    if (auto it = s.clips.find(path); it != s.clips.end())
        return it->second;
    if (!IsSafePath(path)) {
        Log::Warning("Resources: refused path " + std::string(path));
        return nullptr;
    }
    fs::path base = fs::path(Root()) / std::string(path);
    // The order decides when both files exist: the .wav wins. The content is not examined here,
    // unlike a texture's header.
    for (std::string_view ext : {".wav", ".ogg"}) {
        fs::path file = base;
        file += std::string(ext);
        if (!IsRegularFile(file))
            continue;
        auto clip = std::make_unique<AudioClip>();
        clip->path = std::string(path);
        clip->file = file.string();
        clip->name = std::string(ResourceStem(path));
        clip->id = s.nextId++;
        AudioClip* raw = clip.get();
        s.clipStore.push_back(std::move(clip));
        s.clips.emplace(std::string(path), raw);
        return raw;
    }
    return nullptr;
}

std::vector<const AudioClip*> Resources::LoadAllAudioClips(std::string_view folder) {
    std::vector<const AudioClip*> out;
    if (!IsSafePath(folder, true)) {
        Log::Warning("Resources: refused folder " + std::string(folder));
        return out;
    }
    for (const std::string& stem : ListStems(folder, {".wav", ".ogg"}))
        if (const AudioClip* c = LoadAudioClip(JoinFolder(folder, stem)))
            out.push_back(c);
    return out;
}

void Resources::RegisterTemplate(const std::string& path, ObjectTemplate objectTemplate) {
    if (!IsSafePath(path)) {
        Log::Warning("Resources: refused template path " + path);
        return;
    }
    // Registering a path again assigns over the entry in place, so pointers from FindTemplate stay
    // valid but now show the new template.
    State().templates[path] = std::move(objectTemplate);
}

// The pointer leads into the map and lasts until ClearTemplates. A refused path gives null without
// a log line, as an unknown one does.
const ObjectTemplate* Resources::FindTemplate(std::string_view path) {
    if (!IsSafePath(path))
        return nullptr;
    auto& t = State().templates;
    auto it = t.find(path);
    return it == t.end() ? nullptr : &it->second;
}

std::vector<const ObjectTemplate*> Resources::FindAllTemplates(std::string_view folder) {
    std::vector<std::pair<std::string_view, const ObjectTemplate*>> found;
    if (!IsSafePath(folder, true))
        return {};
    // The prefix ends in exactly one slash, so "BossEffect" matches "BossEffect/Boss_effect_01"
    // but not "BossEffect2/x". An empty folder leaves an empty prefix, which selects the templates
    // whose path has no slash.
    std::string prefix(folder);
    while (!prefix.empty() && prefix.back() == '/')
        prefix.pop_back();
    if (!prefix.empty())
        prefix += '/';
    for (auto& [path, tmpl] : State().templates) {
        if (path.compare(0, prefix.size(), prefix) != 0)
            continue;
        std::string_view rest = std::string_view(path).substr(prefix.size());
        // What follows the prefix must be a single part: "BossEffect/a/b" leaves "a/b" and is
        // skipped.
        if (rest.empty() || rest.find('/') != std::string_view::npos)
            continue;
        found.emplace_back(rest, &tmpl);
    }
    std::stable_sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<const ObjectTemplate*> out;
    for (auto& f : found)
        out.push_back(f.second);
    return out;
}

// Ends the life of the templates, so pointers from FindTemplate and FindAllTemplates must be
// dropped first.
void Resources::ClearTemplates() { State().templates.clear(); }

// The next load of a path makes a new object with a new id, so it will not compare equal to a
// pointer handed out earlier. Root and templates are untouched.
void Resources::ClearCache() {
    ResourceState& s = State();
    s.textures.clear();
    s.clips.clear();
}

} // namespace cv
