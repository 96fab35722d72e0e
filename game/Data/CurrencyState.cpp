/*
 * Maps a currency type to its name and its balance, and converts the balances to and from JSON.
 * Get and Set switch over the same four types, so a new currency needs a case in each, a name and
 * a JSON key.
 */
#include "game/Data/CurrencyState.h"

#include <stdexcept>
#include <string>

namespace Quillfen::Data {

namespace {
// Being noreturn lets Get end on this call without a return value.
[[noreturn]] void ThrowBadCurrency(CurrencyType type) {
    throw std::out_of_range("currencyType: " + std::to_string(static_cast<int32_t>(type)));
}
}  // namespace

const char* CurrencyTypeName(CurrencyType type) {
    switch (type) {
        case CurrencyType::Money: return "Money";
        case CurrencyType::Diamond: return "Diamond";
        case CurrencyType::Orange: return "Orange";
        case CurrencyType::RebirthGem: return "RebirthGem";
    }
    // Keeps the text alive after the return. The pointer holds until the next unknown type is
    // named on the same thread.
    thread_local std::string number;
    number = std::to_string(static_cast<int32_t>(type));
    return number.c_str();
}

double CurrencyState::Get(CurrencyType currencyType) const {
    switch (currencyType) {
        case CurrencyType::Money: return Money;
        case CurrencyType::Diamond: return Diamond;
        case CurrencyType::Orange: return Orange;
        case CurrencyType::RebirthGem: return RebirthGem;
    }
    ThrowBadCurrency(currencyType);
}

// Stores the value as given, with no lower or upper limit; an unknown type throws and changes
// nothing.
void CurrencyState::Set(CurrencyType currencyType, double value) {
    switch (currencyType) {
        case CurrencyType::Money: Money = value; return;
        case CurrencyType::Diamond: Diamond = value; return;
        case CurrencyType::Orange: Orange = value; return;
        case CurrencyType::RebirthGem: RebirthGem = value; return;
    }
    ThrowBadCurrency(currencyType);
}

void to_json(nlohmann::ordered_json& j, const CurrencyState& s) {
    j = nlohmann::ordered_json::object();
    j["Money"] = s.Money;
    j["Diamond"] = s.Diamond;
    j["Orange"] = s.Orange;
    j["RebirthGem"] = s.RebirthGem;
}

void from_json(const nlohmann::ordered_json& j, CurrencyState& s) {
    s = CurrencyState();
    s.Money = j.value("Money", 0.0);
    s.Diamond = j.value("Diamond", 0.0);
    s.Orange = j.value("Orange", 0.0);
    s.RebirthGem = j.value("RebirthGem", 0.0);
}

}  // namespace Quillfen::Data
