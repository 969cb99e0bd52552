#pragma once
// The menu's font fields: each holds the name the settings map to a family, and pickupFont the one of the
// current language (English's until a language is chosen).
#include <string>

namespace corvane {

struct FontFields {
    std::string krFont = "krFont";
    std::string enFont = "enFont";
    std::string jaFont = "jaFont";
    std::string chFont = "chFont";
    std::string ruFont = "ruFont";
    std::string commonFont = "commonFont";
    std::string pickupFont = "enFont";

    // The field of that name ("krFont", ...); enFont for any other.
    const std::string& Field(const char* name) const {
        const std::pair<const char*, const std::string*> fields[] = {
            {"krFont", &krFont}, {"jaFont", &jaFont},         {"chFont", &chFont},
            {"ruFont", &ruFont}, {"commonFont", &commonFont}, {"enFont", &enFont}};
        for (const auto& [field, value] : fields)
            if (std::string(name) == field)
                return *value;
        return enFont;
    }
};

} // namespace corvane
