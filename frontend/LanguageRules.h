#pragma once
// Which of the twelve languages a scene shows and which font goes with it: the device's language by name,
// the stored choice between the two Chinese scripts, the run's cycling order, and the run's label sizes in
// the languages other than English. No dictionary or store inside: the scenes hand in what they read.
#include <array>
#include <string>
#include <string_view>

namespace corvane {

class LanguageRules {
public:
    static constexpr int kLanguages = 12;
    // The run's cycling order (LanguageChange): Korean first, English last.
    static const std::array<const char*, kLanguages>& CycleOrder();

    // The font field of a language: "krFont", "jaFont", "chFont", "ruFont", "commonFont" or "enFont" (any
    // other name included).
    static const char* FontFieldFor(std::string_view language);
    // Whether a label's font is one of the font fields (or none), so it takes the language's; a label
    // drawn in a family of its own keeps it.
    static bool TakesLanguageFont(std::string_view font);

    // The menu's choice. A system language "Chinese" names no script: with no stored choice the script dialog
    // is asked for and the language stays as it is; "Simplified" or "Traditional" choose that script; any
    // other stored text changes nothing.
    struct MenuChoice {
        std::string language; // empty: leave the language as it is
        bool askScript = false;
    };
    static MenuChoice ForMenu(std::string_view systemLanguage, std::string_view chineseFont);
    // The run never asks: "Traditional" stored is Traditional Chinese, anything else Simplified.
    static std::string ForRun(std::string_view systemLanguage, std::string_view chineseFont);

    // The next place in the cycling order after numLang (0..11; past the end it starts again), and its name.
    static int NextInCycle(int numLang);

    // The run's label sizes outside English: the vital labels and the artifact strip, the shop and boss
    // labels, the tooltip and the tutorial panels. Zero: the scene's size stays.
    struct RunSizes {
        int vitals = 0;
        int shopAndBoss = 0;
        int tooltipAndTutorials = 0;
    };
    static RunSizes RunSizesFor(std::string_view language);

private:
    static std::string Named(std::string_view systemLanguage); // a listed name, else "English"
};

} // namespace corvane
