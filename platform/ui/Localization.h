#pragma once
// The localization dictionary: texts by key, one column per language, and the current language. Labels
// that carry a key listen for changes and read their text again.
//
// The dictionary file is CSV (standard quoting): a header "KEY" followed by the language names, then one
// record per key. A "\n" written in a text is a line break.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cv {

class Localization {
public:
    // Replaces the dictionary. False (and the dictionary unchanged) when the text is not such a table.
    static bool Load(std::string_view csvText);
    // Loads the resource text asset (normally "localization").
    static bool LoadResource(std::string_view path = "localization");
    static void Clear();

    static void SetLanguage(std::string_view language);
    static const std::string& Language();
    static const std::vector<std::string>& Languages();

    // The text of key in the current language; a missing key gives the key itself (and a warning, once).
    static std::string Get(std::string_view key);
    static bool Has(std::string_view key);

    // Called after the language or the dictionary changed.
    static int AddListener(std::function<void()> onChange);
    static void RemoveListener(int id);
};

// Standard CSV: records of fields, "" inside quotes for a quote, quoted fields may hold commas and line
// breaks; CRLF or LF ends a record. False on an unterminated quote.
bool ParseCsvRecords(std::string_view text, std::vector<std::vector<std::string>>& out);

} // namespace cv
