/*
 * Builds the smallest scene a battle view can run in and keeps handles to it for the tests. SetUp
 * loads an empty gameplay scene and starts a real GameManager, whose battle manager a test then
 * drives through `battle`. A test next calls MakeView for a view on hand-built rects, or
 * MakePrefabView for the one in the game's prefab. Both store the result in `view`, so the tests
 * and derived fixtures share one view at a time.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Scene/SceneDocuments.h"
#include "game/Art/ArtLibrary.h"
#include "game/Scenes/BattleViewComponents.h"
#include "game/Scenes/CharactersRegistration.h"
#include "engine/Core/SceneManager.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "game/AdsKit/GameAnalytics.h"
#include "game/Combat/AutoBattleManager.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GunManager.h"
#include "game/Managers/StageManager.h"
#include "game/Managers/StatManager.h"
#include "game/UI/BattleVisualsController.h"
#include "support/WorldFixture.h"

namespace Quillfen::UI::BattleViewTest {

// The gameplay scene's battle part built by hand: a 1080 x 1920 canvas, the view's root, the
// world container with the enemy container, the hero in front of the world, and a real
// composition root.
class BattleViewFixture : public TestSupport::WorldFixture {
protected:
    // Optional pieces of the hand-built scene. A piece switched off is not created, and the view's
    // matching field, `treeContainer` or `playerImage`, is left null.
    struct SceneParts {
        bool treeContainer = true;
        bool hero = true;
    };

    // The order matters: the base world comes first, and the scene must be registered before it
    // can be loaded by name. Auto run is turned off last, so a battle begins when a test asks for
    // it.
    void SetUp() override {
        WorldFixture::SetUp();
        GameAnalytics::ResetForNewProcess();
        Engine::SceneManager::RegisterScene("GamePlay", [] {});
        Engine::SceneManager::LoadScene("GamePlay");
        Managers::GameManager::SerializedFields fields;
        fields.skipSaveLoadOnStartup = true;
        root = Engine::GameObject::Create("GameManager")->AddComponent<Managers::GameManager>(fields);
        battle = root->AutoBattleManager();
        battle->SetAutoRun(false);
    }
    // Uninstalls the art library just when MakePrefabView installed it; a derived fixture that
    // installs its own art also removes it. The base world goes last, after everything that was
    // built on it.
    void TearDown() override {
        if (artInstalled) Art::ArtLibrary::Uninstall();
        GameAnalytics::ResetForNewProcess();
        WorldFixture::TearDown();
    }

    // Makes a named rect at its anchors' centre. With `stretch` the anchors span the parent and
    // the zero size delta makes the rect match it, so `size` is ignored; otherwise `size` is the
    // rect's own size.
    static Engine::RectTransform* NewRect(const std::string& name, Engine::Transform* parent, Engine::Vector2 size,
                                          bool stretch) {
        // Created with a RectTransform as its transform, which is what makes the static_cast below
        // valid.
        auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>(name, parent);
        auto* rect = static_cast<Engine::RectTransform*>(go->transform());
        if (stretch) {
            rect->SetAnchors({0, 0}, {1, 1});
            rect->SetSizeDelta({0, 0});
        } else {
            rect->SetSizeDelta(size);
        }
        rect->SetAnchoredPosition({0, 0});
        return rect;
    }

    // Shorthand for tests that only tune fields and want both optional parts.
    BattleVisualsController* MakeView(const std::function<void(BattleVisualsController&)>& tune) {
        return MakeView(SceneParts{true, true}, tune);
    }

    // Builds the battle part and the view on it; `tune` sets fields before the view wakes.
    BattleVisualsController* MakeView(SceneParts parts = SceneParts{true, true},
                                      const std::function<void(BattleVisualsController&)>& tune = {}) {
        auto* canvasRect = NewRect("Gameplay Canvas", nullptr, {1080, 1920}, false);
        canvasRect->gameObject()->AddComponent<Engine::Canvas>();
        auto* visual = NewRect("Battle", canvasRect, {}, true);
        auto* world = NewRect("World Container", visual, {}, true);
        auto* field = NewRect("Tree Field", world, {}, true);
        Engine::RectTransform* trees = parts.treeContainer ? NewRect("Trees", field, {}, true) : nullptr;
        // The hero stands outside the world: the world moves under it.
        auto* start = NewRect("Player Start", visual, {10, 10}, false);
        // Same spot as the path start and the hero image below, so the hero begins exactly at the
        // foot of the path.
        start->SetAnchoredPosition({0, -600});
        // The path runs up the screen.
        auto* pathStart = NewRect("Path Start", visual, {10, 10}, false);
        pathStart->SetAnchoredPosition({0, -600});
        auto* pathEnd = NewRect("Path End", visual, {10, 10}, false);
        pathEnd->SetAnchoredPosition({0, 600});
        Engine::Image* hero = nullptr;
        if (parts.hero) {
            auto* heroRect = NewRect("Player", visual, {160, 220}, false);
            heroRect->SetAnchoredPosition({0, -600});
            hero = heroRect->gameObject()->AddComponent<Engine::Image>();
        }
        // The callback wires the references before the component wakes. `tune` runs last, so a
        // test can override the wiring too, for example by setting `pathStart` to null.
        view = visual->gameObject()->AddComponent<BattleVisualsController>([&](BattleVisualsController& v) {
            v.treeContainer = trees;
            v.playerImage = hero;
            v.playerStart = start;
            v.pathStart = pathStart;
            v.pathEnd = pathEnd;
            if (tune) tune(v);
        });
        return view;
    }

    // The game's own battle prefab under a 1080 x 1920 canvas, with its art.
    BattleVisualsController* MakePrefabView() {
        // The flag makes a second call in the same test reuse the installed art, and tells
        // TearDown to remove it.
        if (!artInstalled) {
            Art::ArtLibrary::Install({});
            artInstalled = true;
        }
        Scenes::RegisterBattleViewComponents();
        Scenes::RegisterCharacterComponents();  // extends the view's type, as the game does after it
        auto* canvasRect = NewRect("Gameplay Canvas", nullptr, {1080, 1920}, false);
        canvasRect->gameObject()->AddComponent<Engine::Canvas>();
        Engine::GameObject* battleView = Engine::Prefabs::Instantiate("GamePlay.Battle", canvasRect);
        // Null when the prefab could not be instantiated or has no view on its root object, so
        // callers check the result.
        view = battleView ? battleView->GetComponent<BattleVisualsController>() : nullptr;
        return view;
    }

    bool artInstalled = false;
    // Plain pointers that own nothing. `root` and `battle` are set by SetUp, `view` by the latest
    // MakeView or MakePrefabView call; until then it is null.
    Managers::GameManager* root = nullptr;
    Combat::AutoBattleManager* battle = nullptr;
    BattleVisualsController* view = nullptr;
};

}  // namespace Quillfen::UI::BattleViewTest
