#pragma once
#include <nlohmann/json.hpp>

#include "game/Data/CurrencyType.h"

namespace Quillfen::Data {

// The wallet's balances; saved as "Currencies".
struct CurrencyState {
    double Money = 0;
    double Diamond = 0;
    double Orange = 0;
    double RebirthGem = 0;

    CurrencyState() = default;
    // A null source gives zeros.
    explicit CurrencyState(const CurrencyState* source) {
        if (source) *this = *source;
    }

    // Throw std::out_of_range naming "currencyType" for values outside the enum.
    double Get(CurrencyType currencyType) const;
    void Set(CurrencyType currencyType, double value);
};

void to_json(nlohmann::ordered_json& j, const CurrencyState& s);
void from_json(const nlohmann::ordered_json& j, CurrencyState& s);

}  // namespace Quillfen::Data
