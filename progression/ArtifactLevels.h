#pragma once
// A slot's twenty artifacts: which are found (a string of twenty "0"/"1", artifact n at n - 1) and the level
// of each, 0 not found, 1..10. Whatever is handed in is held to that shape, so no stored or copied value can
// index outside the list or make "every level at 10" true early.
#include <array>
#include <string>
#include <string_view>

namespace corvane {

class ArtifactLevels {
public:
    static constexpr int kCount = 20;
    static constexpr int kMaxLevel = 10;

    // Exactly twenty characters: "1" is found, anything else not found; a short text is padded with "0".
    static std::string NormalizeFound(std::string_view found);
    static bool IsNumber(int n) { return n >= 1 && n <= kCount; }

    void SetFound(std::string_view found) { found_ = NormalizeFound(found); }
    const std::string& Found() const { return found_; }
    int GetArtifactState(int n) const { return IsNumber(n) && found_[n - 1] == '1' ? 1 : 0; }
    int GetArtifactCount(int n) const; // found among artifacts 1..n
    void SetArtifact(int n);

    int Level(int n) const { return IsNumber(n) ? levels_[n - 1] : 0; }
    void SetLevel(int n, int level); // clamped to 0..10
    // One level more, up to 10; false when it was already 10 (or n is no artifact).
    bool UpgradeArtifact(int n);
    bool IsArftifactMaxLevel(int n) const { return IsNumber(n) && levels_[n - 1] == kMaxLevel; }
    bool IsAllArifactMaxLevel() const;
    int GetArtfactNotMaxNum() const; // the lowest number below level 10, 0 when there is none

    void InitArtifact() { found_.assign(kCount, '0'); }
    void InitArtifactLevel() { levels_.fill(0); }

private:
    std::string found_ = std::string(kCount, '0');
    std::array<int, kCount> levels_{};
};

} // namespace corvane
