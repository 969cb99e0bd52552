// Readers for the shipped content, kept apart from the game's own so that a fault in one cannot hide a
// fault in the other: the table splitter follows the game's table rules, the dictionary reader is plain
// CSV as the UI toolkit reads it.
#pragma once

#include <cctype>
#include <climits>
#include <cstddef>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace content {

inline std::string AssetPath(const std::string& relative) {
    return std::string(CORVANE_SOURCE_DIR) + "/assets/" + relative;
}

inline std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One line of a table: a quoted field may hold commas and carriage returns, a doubled quote inside it
// stays doubled (the grid undoubles it), an unquoted field runs to the next comma or carriage return,
// a comma before a separator gives an empty field, and a line ending in a comma has no empty last field.
// A carriage return left at the end of a line gives one more empty field.
inline std::vector<std::string> SplitCsvLine(const std::string& line) {
    auto isSeparator = [](char c) { return c == ',' || c == '\r' || c == '\n'; };
    std::vector<std::string> fields;
    std::size_t pos = 0;
    const std::size_t n = line.size();
    while (pos < n) {
        std::size_t start = pos;
        std::string value;
        bool matched = false;
        if (isSeparator(line[pos])) {
            // Empty field; the optional comma is eaten, a line break is not (the next try moves on).
            matched = true;
            if (line[pos] == ',')
                ++pos;
        } else if (line[pos] == '"') {
            // Greedy content of non-quotes and quote pairs, closed by a lone quote; when the text ends
            // first, fall back to closing at the last quote pair that had content before it.
            std::size_t i = pos + 1;
            std::size_t count = 0;
            std::optional<std::size_t> close;
            std::vector<std::pair<std::size_t, std::size_t>> fallbacks; // (quote position, count before)
            while (i < n) {
                if (line[i] != '"') {
                    ++i;
                    ++count;
                } else if (i + 1 < n && line[i + 1] == '"') {
                    fallbacks.emplace_back(i, count);
                    i += 2;
                    ++count;
                } else {
                    if (count >= 1)
                        close = i;
                    break;
                }
            }
            if (!close) {
                for (auto it = fallbacks.rbegin(); it != fallbacks.rend(); ++it) {
                    if (it->second >= 1) {
                        close = it->first;
                        break;
                    }
                }
            }
            if (close) {
                matched = true;
                value = line.substr(pos + 1, *close - pos - 1);
                pos = *close + 1;
                if (pos < n && line[pos] == ',')
                    ++pos;
            }
        }
        if (!matched) {
            std::size_t end = pos;
            while (end < n && !isSeparator(line[end]))
                ++end;
            value = line.substr(pos, end - pos);
            pos = end;
            if (pos < n && line[pos] == ',')
                ++pos;
        }
        fields.push_back(value);
        if (pos == start)
            ++pos; // an empty match moves on by one character
    }
    return fields;
}

inline std::string UndoubleQuotes(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        out += field[i];
        if (field[i] == '"' && i + 1 < field.size() && field[i + 1] == '"')
            ++i;
    }
    return out;
}

// The table's lines (split at line feeds only) with their fields undoubled.
inline std::vector<std::vector<std::string>> SplitCsvGrid(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::vector<std::string> fields;
        for (const auto& f : SplitCsvLine(line))
            fields.push_back(UndoubleQuotes(f));
        rows.push_back(fields);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return rows;
}

// A numeric cell as the loaders read it: optional white space, optional sign, decimal digits, optional
// white space, within 32 bits.
inline std::optional<int> ParseDecimalInt(const std::string& cell) {
    std::size_t i = 0;
    const std::size_t n = cell.size();
    while (i < n && std::isspace(static_cast<unsigned char>(cell[i])))
        ++i;
    bool negative = false;
    if (i < n && (cell[i] == '+' || cell[i] == '-'))
        negative = cell[i++] == '-';
    std::size_t digitsStart = i;
    long long value = 0;
    while (i < n && std::isdigit(static_cast<unsigned char>(cell[i]))) {
        value = value * 10 + (cell[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            return std::nullopt;
        ++i;
    }
    if (i == digitsStart)
        return std::nullopt;
    while (i < n && std::isspace(static_cast<unsigned char>(cell[i])))
        ++i;
    if (i != n)
        return std::nullopt;
    if (negative)
        value = -value;
    if (value > INT_MAX || value < INT_MIN)
        return std::nullopt;
    return static_cast<int>(value);
}

// Plain CSV as the dictionary is written: fields with commas, quotes or line breaks are quoted and
// their quotes doubled; records end at a line feed (a carriage return before it is dropped). Returns
// nothing when a quoted field is left open or a quote stands inside an unquoted field.
inline std::optional<std::vector<std::vector<std::string>>> ParseStandardCsv(const std::string& text) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    bool quoted = false;    // inside a quoted field
    bool wasQuoted = false; // the current field was quoted and is closed
    bool fieldStarted = false;
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto endField = [&] {
        record.push_back(field);
        field.clear();
        wasQuoted = false;
        fieldStarted = false;
    };
    while (i < n) {
        char c = text[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < n && text[i + 1] == '"') {
                    field += '"';
                    i += 2;
                    continue;
                }
                quoted = false;
                wasQuoted = true;
                ++i;
                continue;
            }
            field += c;
            ++i;
            continue;
        }
        if (c == ',') {
            endField();
            fieldStarted = true; // a comma always opens one more field
            ++i;
            continue;
        }
        if (c == '\r' && i + 1 < n && text[i + 1] == '\n') {
            ++i;
            continue;
        }
        if (c == '\n') {
            endField();
            records.push_back(record);
            record.clear();
            ++i;
            continue;
        }
        if (c == '"') {
            if (!field.empty() || wasQuoted)
                return std::nullopt;
            quoted = true;
            fieldStarted = true;
            ++i;
            continue;
        }
        if (wasQuoted)
            return std::nullopt; // text after a closing quote
        field += c;
        fieldStarted = true;
        ++i;
    }
    if (quoted)
        return std::nullopt;
    if (fieldStarted || !field.empty() || !record.empty()) {
        endField();
        records.push_back(record);
    }
    return records;
}

} // namespace content
