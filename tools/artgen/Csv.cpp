/*
 * Splits comma-separated text into rows of strings in one pass. ReadCsv loads the whole file as
 * bytes and hands it to ParseCsv, which collects characters into a field, fields into a row and
 * rows into the result, switching how it reads commas and newlines while inside quotes.
 */
#include "Csv.h"

#include <fstream>
#include <sstream>

namespace artgen {

std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false, any = false;
    auto endField = [&] {
        row.push_back(field);
        field.clear();
    };
    auto endRow = [&] {
        // A line holding just "" sets any yet yields one empty field, so the blank test drops it
        // too.
        if (any || !row.empty()) {
            endField();
            bool blank = row.size() == 1 && row[0].empty();
            if (!blank)
                rows.push_back(row);
        }
        row.clear();
        field.clear();
        any = false;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
            any = true;
        } else if (c == ',') {
            endField();
            any = true;
        } else if (c == '\n') {
            endRow();
        } else if (c != '\r') {
            field += c;
            any = true;
        }
    }
    // Closes a last line that has no newline; after a trailing newline nothing is pending and no
    // row is added.
    endRow();
    return rows;
}

std::vector<std::vector<std::string>> ReadCsv(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {};
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseCsv(ss.str());
}

} // namespace artgen
