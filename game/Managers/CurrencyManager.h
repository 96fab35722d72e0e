/*
 * Declares the wallet, which is reached through ICurrencyService or Instance and holds one live
 * record of balances with one event that carries the currency and its stored value.
 */
#pragma once
#include "engine/Core/Component.h"
#include "game/Managers/ICurrencyService.h"

namespace Quillfen::Managers {

// The wallet component. SetBalance is the only writer of the balances.
class CurrencyManager : public Engine::Component, public ICurrencyService {
public:
    // Null until a wallet's Awake has run and again after that wallet is destroyed. A second
    // wallet disables itself while the first is registered.
    static CurrencyManager* Instance() { return instance_; }

    Engine::Event<Data::CurrencyType, double>& BalanceChanged() override { return balanceChanged_; }

    double GetBalance(Data::CurrencyType currency) override;
    bool CanAfford(Data::CurrencyType currency, double amount) override;
    void Add(Data::CurrencyType currency, double amount) override;
    // False means that nothing was taken and no event was raised.
    bool Spend(Data::CurrencyType currency, double amount) override;
    Data::CurrencyState CreateStateSnapshot() override;
    void LoadState(const Data::CurrencyState* state) override;

    // The live record.
    Data::CurrencyState& State();
    void InitializeIfNeeded();
    void ResetCurrencies();

    void Awake() override;
    void OnDestroy() override;

private:
    void SetBalance(Data::CurrencyType currency, double value);
    void RaiseAllBalances();

    static inline CurrencyManager* instance_ = nullptr;
    Engine::Event<Data::CurrencyType, double> balanceChanged_;
    Data::CurrencyState state_;
};

}  // namespace Quillfen::Managers
