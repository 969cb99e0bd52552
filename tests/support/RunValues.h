#pragma once
// What tests read of the run controller without touching its members: its monster table, read from the
// asset its registered name gives the way the run reads it, and its sizes (ObjectSize, OneHalfSize, ...).
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/res/Resources.h"
#include "run/CSVReader.h"
#include "run/GameData.h"
#include "run/GameManager.h"
#include "tests/support/FieldByName.h"

namespace corvane::test {

inline std::vector<MonsterProperty> MonsterRows(GameManager& run) {
    const std::string asset = GetField<std::string>(run, "monDB");
    const std::optional<std::string> text = cv::Resources::LoadText(asset);
    if (!text)
        return {};
    auto lookup = [](const std::string& path) { return cv::Resources::LoadTexture(path); };
    return LoadMonsterData(CSVReader::SplitCsvGrid(*text), asset, lookup).records;
}

inline cv::Vec3 RunSize(GameManager& run, const std::string& name) {
    return {GetField<float>(run, name + ".x"), GetField<float>(run, name + ".y"),
            GetField<float>(run, name + ".z")};
}

} // namespace corvane::test
