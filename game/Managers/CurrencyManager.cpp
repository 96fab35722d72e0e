/*
 * Keeps the wallet's balances and announces their changes. Add and Spend check the amount and
 * store through SetBalance, which raises the event after the write. LoadState and ResetCurrencies
 * replace the whole record first and announce afterwards, so no listener sees a half-loaded
 * wallet.
 */
#include "game/Managers/CurrencyManager.h"

#include <cmath>
#include <limits>

namespace Quillfen::Managers {

using Data::CurrencyType;

namespace {
// NaN and both infinities become 0, and so do negative values: -5 is stored as 0.
double Sanitize(double value) { return std::isfinite(value) ? std::max(0.0, value) : 0.0; }
}  // namespace

void CurrencyManager::Awake() {
    if (instance_ && instance_ != this) {
        SetEnabled(false);
        return;
    }
    instance_ = this;
    InitializeIfNeeded();
}

void CurrencyManager::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

// The record is a value member, so it always exists.
Data::CurrencyState& CurrencyManager::State() { return state_; }
void CurrencyManager::InitializeIfNeeded() {}

double CurrencyManager::GetBalance(CurrencyType currency) {
    if (!Data::IsValidCurrency(currency)) return 0;
    return state_.Get(currency);
}

bool CurrencyManager::CanAfford(CurrencyType currency, double amount) {
    if (!Data::IsValidCurrency(currency)) return false;
    return std::isfinite(amount) && amount >= 0 && amount <= GetBalance(currency);
}

void CurrencyManager::Add(CurrencyType currency, double amount) {
    // Zero, negative and non-finite amounts are dropped without an event, so Add can't lower a
    // balance.
    if (!Data::IsValidCurrency(currency) || !std::isfinite(amount) || amount <= 0) return;
    double sum = GetBalance(currency) + amount;
    // A sum past the largest double keeps the largest balance rather than dropping to 0.
    if (!std::isfinite(sum)) sum = std::numeric_limits<double>::max();
    SetBalance(currency, sum);
}

bool CurrencyManager::Spend(CurrencyType currency, double amount) {
    // CanAfford limits the amount to the range from 0 to the balance, so the subtraction can't go
    // below 0. Spending 0 succeeds and still raises the event.
    if (!CanAfford(currency, amount)) return false;
    SetBalance(currency, GetBalance(currency) - amount);
    return true;
}

Data::CurrencyState CurrencyManager::CreateStateSnapshot() { return Data::CurrencyState(&state_); }

void CurrencyManager::LoadState(const Data::CurrencyState* state) {
    state_ = Data::CurrencyState(state);
    state_.Money = Sanitize(state_.Money);
    state_.Diamond = Sanitize(state_.Diamond);
    state_.Orange = Sanitize(state_.Orange);
    state_.RebirthGem = Sanitize(state_.RebirthGem);
    RaiseAllBalances();
}

void CurrencyManager::ResetCurrencies() {
    state_ = Data::CurrencyState();
    RaiseAllBalances();
}

void CurrencyManager::RaiseAllBalances() {
    for (CurrencyType c : {CurrencyType::Money, CurrencyType::Diamond, CurrencyType::Orange, CurrencyType::RebirthGem}) {
        // The count is tested before each event, as a handler may have removed the last listener.
        // Each balance is also read only then, so a change made by an earlier handler is included.
        if (balanceChanged_.Count() == 0) return;
        balanceChanged_.Raise(c, state_.Get(c));
    }
}

void CurrencyManager::SetBalance(CurrencyType currency, double value) {
    const double stored = Sanitize(value);
    state_.Set(currency, stored);
    balanceChanged_.Raise(currency, stored);
}

}  // namespace Quillfen::Managers
