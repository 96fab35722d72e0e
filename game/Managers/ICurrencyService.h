#pragma once
#include "engine/Core/Event.h"
#include "game/Data/CurrencyState.h"
#include "game/Data/CurrencyType.h"

namespace Quillfen::Managers {

// The wallet: the only writer of the four balances.
class ICurrencyService {
public:
    virtual ~ICurrencyService() = default;

    // Raised after every balance write with (currency, stored balance).
    virtual Engine::Event<Data::CurrencyType, double>& BalanceChanged() = 0;

    virtual double GetBalance(Data::CurrencyType currency) = 0;
    // True when the amount is finite, not negative and not above the balance.
    virtual bool CanAfford(Data::CurrencyType currency, double amount) = 0;
    // Adds a finite, strictly positive amount; any other amount is ignored.
    virtual void Add(Data::CurrencyType currency, double amount) = 0;
    // Spends when affordable; a spend of 0 succeeds and still raises BalanceChanged.
    virtual bool Spend(Data::CurrencyType currency, double amount) = 0;

    virtual Data::CurrencyState CreateStateSnapshot() = 0;
    // Null gives four zero balances.
    virtual void LoadState(const Data::CurrencyState* state) = 0;
};

}  // namespace Quillfen::Managers
