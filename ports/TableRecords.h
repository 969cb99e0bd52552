#pragma once
// The balance tables' records as plain structs: the run loads them, the hero reads its figures from the
// character and item rows, a monster is set up from its row.
#include <string>

namespace cv {
class Texture;
}

namespace corvane {

// Row r is level r + 1 and has the id 1000 + r.
struct MonsterProperty {
    int id = 0;
    std::string name; // also the texture stem
    int level = 0;
    int atk = 0;
    int p_def = 0;
    int m_def = 0;
    int hp = 0;
    int drop_money = 0;
    int up_money = 0;
    const cv::Texture* texture1 = nullptr;
    const cv::Texture* texture2 = nullptr;
};

struct ITEM {
    int id = 0;
    std::string name;
    int type = 0;
    int subtype = 0;
    int data1 = 0;
    int data2 = 0;
    int data3 = 0;
    int data4 = 0;
    int data5 = 0;
    int data6 = 0;
    int price = 0;
    int option1 = 0; // not in the table: the worn options live with the hero
    int option2 = 0;
    const cv::Texture* itemTexture = nullptr;
};

// Row n holds the values at statistic level n; each statistic reads its own columns.
struct CharacterProperty {
    int level = 0;
    int p_atk = 0;
    int strMoney = 0;
    int speed = 0;
    int dexMoney = 0;
    int m_atk = 0;
    int intMoney = 0;
    int hp = 0;
    int hpMoney = 0;
};

struct FoodProperty {
    int id = 0;
    std::string name;
    int createType = 0;
    int dropType = 0;
    int score = 0;
    const cv::Texture* foodTexture = nullptr;
};

} // namespace corvane
