/*
 * Builds a complete set of game managers for the tests derived from it. SetUp creates the config
 * and the root object, adds the components and then calls Wire, which hands the same config,
 * wallet and stats to the managers. A change made through one manager is therefore visible through
 * the others, for example a core's bonus in the stat multiplier.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "game/Data/GameConfig.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/FishManager.h"
#include "game/Managers/GunManager.h"
#include "game/Managers/PetManager.h"
#include "game/Managers/RebirthManager.h"
#include "game/Managers/SkinManager.h"
#include "game/Managers/StatManager.h"
#include "support/WorldFixture.h"

namespace Model2Test {

// The wallet, the stats and the five collection managers on one object, wired in the root's order.
class CollectionFixture : public TestSupport::WorldFixture {
protected:
    // A derived fixture that overrides this must call it first, since the manager pointers are
    // null until it has run.
    void SetUp() override {
        WorldFixture::SetUp();
        config = Quillfen::Data::GameConfig::CreateRuntimeDefaults();
        root = Engine::GameObject::Create("GameManager");
        wallet = root->AddComponent<Quillfen::Managers::CurrencyManager>();
        stats = root->AddComponent<Quillfen::Managers::StatManager>();
        rebirth = root->AddComponent<Quillfen::Managers::RebirthManager>();
        skins = root->AddComponent<Quillfen::Managers::SkinManager>();
        guns = root->AddComponent<Quillfen::Managers::GunManager>();
        fish = root->AddComponent<Quillfen::Managers::FishManager>();
        pets = root->AddComponent<Quillfen::Managers::PetManager>();
        Wire();
    }

    // Runs after the components exist. The wallet is prepared first because the others receive it,
    // and stats comes before the managers that are given it as an argument. A test may call
    // Initialize again on one manager, for instance with a null wallet, to check how it copes.
    void Wire() {
        wallet->InitializeIfNeeded();
        stats->Initialize(config, wallet);
        rebirth->Initialize(config, wallet, stats);
        skins->Initialize(config, wallet, stats);
        guns->Initialize(config, wallet, stats);
        fish->Initialize(config, wallet, stats);
        pets->Initialize(config, wallet, stats);
    }

    // Adds to the balance and does not set it: 199 followed by 201 gives 400.
    void Give(Quillfen::Data::CurrencyType currency, double amount) { wallet->Add(currency, amount); }
    double Balance(Quillfen::Data::CurrencyType currency) { return wallet->GetBalance(currency); }

    std::shared_ptr<Quillfen::Data::GameConfig> config;
    // The fixture never deletes the object or its components; these are plain pointers into the
    // world set up by the base class.
    Engine::GameObject* root = nullptr;
    Quillfen::Managers::CurrencyManager* wallet = nullptr;
    Quillfen::Managers::StatManager* stats = nullptr;
    Quillfen::Managers::RebirthManager* rebirth = nullptr;
    Quillfen::Managers::SkinManager* skins = nullptr;
    Quillfen::Managers::GunManager* guns = nullptr;
    Quillfen::Managers::FishManager* fish = nullptr;
    Quillfen::Managers::PetManager* pets = nullptr;
};

}  // namespace Model2Test
