/*
 * Parses a CSV table of texts, keeps it as one row of texts per key, and looks texts up by key and
 * current language. Load, Clear and a real change of language all end in Notify, which calls the
 * registered listeners once the new state is in place, so a listener can call Get straight away.
 * The language is kept apart from the table: it may be set before loading and survives a new Load.
 */
#include "platform/ui/Localization.h"

#include <map>
#include <set>

#include "platform/core/Log.h"
#include "platform/res/Resources.h"

namespace cv {
namespace {

struct Dictionary {
    std::vector<std::string> languages;
    // Each row has exactly as many texts as there are languages, in the same order. Load ensures
    // this and Get indexes by it.
    std::map<std::string, std::vector<std::string>, std::less<>> texts;
    std::string language;
    std::set<std::string, std::less<>> warned;
    std::map<int, std::function<void()>> listeners;
    // Ids only count up, so a stale id cannot remove a later listener.
    int nextListener = 1;
};

// Never destroyed: labels stop listening in their destructors, which may run as the process exits.
Dictionary& State() {
    static auto* d = new Dictionary();
    return *d;
}

std::string UnescapeLineBreaks(std::string s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Only a backslash followed by n is replaced; any other backslash, including one at the
        // very end, stays as it is.
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

void Notify() {
    // A listener may add or remove listeners; only those still registered are called.
    std::vector<int> ids;
    for (auto& [id, fn] : State().listeners)
        ids.push_back(id);
    for (int id : ids) {
        auto& listeners = State().listeners;
        auto it = listeners.find(id);
        if (it == listeners.end())
            continue;
        // Called through a copy, since a listener that removes itself would otherwise destroy the
        // function while it runs.
        auto fn = it->second;
        fn();
    }
}

} // namespace

bool ParseCsvRecords(std::string_view text, std::vector<std::vector<std::string>>& out) {
    out.clear();
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::vector<std::string> record;
    std::string field;
    // fieldStarted tells a quote that opens a field from one inside it: a"b keeps its quote as
    // plain text. It also marks a quoted empty field as begun.
    bool quoted = false, fieldStarted = false;
    std::size_t i = 0;
    auto endField = [&] {
        record.push_back(std::move(field));
        field.clear();
        fieldStarted = false;
    };
    auto endRecord = [&] {
        endField();
        // A blank line is no record.
        if (!(record.size() == 1 && record[0].empty()))
            out.push_back(std::move(record));
        record.clear();
    };
    while (i < text.size()) {
        char c = text[i];
        if (quoted) {
            if (c == '"') {
                // A doubled quote stands for one quote and does not end the field, so "a""b" gives
                // a"b.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    i += 2;
                    continue;
                }
                quoted = false;
            } else {
                field += c;
            }
            ++i;
            continue;
        }
        if (c == '"' && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
        } else if (c == ',') {
            endField();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            endRecord();
            ++i;
        } else if (c == '\n' || c == '\r') {
            endRecord();
        } else {
            field += c;
            fieldStarted = true;
        }
        ++i;
    }
    if (quoted)
        return false;
    // The last record needs no line end. Text ending in "a," still yields two fields, the second
    // empty, because record already holds the first.
    if (fieldStarted || !record.empty())
        endRecord();
    return true;
}

bool Localization::Load(std::string_view csvText) {
    std::vector<std::vector<std::string>> records;
    if (!ParseCsvRecords(csvText, records)) {
        Log::Error("Localization: the dictionary has an unterminated quote");
        return false;
    }
    // Both checks come before State is touched, so a rejected table leaves the old one in use.
    if (records.empty() || records[0].empty() || records[0][0] != "KEY" || records[0].size() < 2) {
        Log::Error("Localization: the dictionary does not start with KEY and the languages");
        return false;
    }
    Dictionary& d = State();
    d.languages.assign(records[0].begin() + 1, records[0].end());
    d.texts.clear();
    d.warned.clear();
    for (std::size_t r = 1; r < records.size(); ++r) {
        auto& rec = records[r];
        if (rec[0].empty())
            continue;
        if (rec.size() != d.languages.size() + 1)
            Log::Warning("Localization: " + rec[0] + " has " + std::to_string(rec.size() - 1) +
                         " texts for " + std::to_string(d.languages.size()) + " languages");
        std::vector<std::string> values;
        // Surplus texts are dropped and missing ones become empty: with three languages, a row of
        // two texts gets "" for the third. A key that occurs twice keeps its later row.
        for (std::size_t i = 1; i < rec.size() && i <= d.languages.size(); ++i)
            values.push_back(UnescapeLineBreaks(std::move(rec[i])));
        values.resize(d.languages.size());
        d.texts[rec[0]] = std::move(values);
    }
    Notify();
    return true;
}

bool Localization::LoadResource(std::string_view path) {
    auto text = Resources::LoadText(path);
    if (!text) {
        Log::Error("Localization: no dictionary at " + std::string(path));
        return false;
    }
    return Load(*text);
}

void Localization::Clear() {
    Dictionary& d = State();
    d.languages.clear();
    d.texts.clear();
    d.warned.clear();
    // Listeners stay registered, so labels hear of this and of a later Load.
    d.language.clear();
    Notify();
}

void Localization::SetLanguage(std::string_view language) {
    // The name is not checked against the table; Get falls back to the key while no column
    // matches.
    Dictionary& d = State();
    if (d.language == language)
        return;
    d.language = std::string(language);
    Notify();
}

const std::string& Localization::Language() { return State().language; }

const std::vector<std::string>& Localization::Languages() { return State().languages; }

std::string Localization::Get(std::string_view key) {
    Dictionary& d = State();
    auto it = d.texts.find(key);
    // One past the last column means that the current language has no column. If a language name
    // is repeated, the last such column wins.
    std::size_t column = d.languages.size();
    for (std::size_t i = 0; i < d.languages.size(); ++i)
        if (d.languages[i] == d.language)
            column = i;
    if (it == d.texts.end() || column == d.languages.size()) {
        // The separator keeps key and language apart in the tag, so the warning comes once for
        // each pair. An empty text in the table is returned as it is, without a warning.
        std::string tag = std::string(key) + "\x1f" + d.language;
        if (d.warned.insert(tag).second)
            Log::Warning("Localization: no text for " + std::string(key) + " in " +
                         (d.language.empty() ? std::string("no language") : d.language));
        return std::string(key);
    }
    return it->second[column];
}

bool Localization::Has(std::string_view key) { return State().texts.count(key) > 0; }

int Localization::AddListener(std::function<void()> onChange) {
    Dictionary& d = State();
    int id = d.nextListener++;
    d.listeners[id] = std::move(onChange);
    return id;
}

void Localization::RemoveListener(int id) { State().listeners.erase(id); }

} // namespace cv
