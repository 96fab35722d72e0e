/*
 * Builds the gameplay screen for tests: the game root, the ads kit on its simulated network, and a
 * canvas holding the minigame stage, the battle view and the HUD. Tests look objects up by name,
 * click them with injected mouse input and advance frames, so a tap travels the same way through
 * the event system as a player's would. Components have to be registered before the prefabs that
 * use them are created, and the root before the screen that shows its data. Renderer, input, art
 * and cloud saving are shared by the process, which is why SetUp and TearDown both reset them.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "engine/Input/Input.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Screen.h"
#include "engine/Scene/SceneDocuments.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/GraphicRaycaster.h"
#include "game/Art/ArtLibrary.h"
#include "game/Combat/AutoBattleManager.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GooglePlayGamesCloudSaveManager.h"
#include "game/Managers/StageManager.h"
#include "game/Minigames/MineMinigameController.h"
#include "game/Minigames/MineShipDefenceRuntime.h"
#include "game/Minigames/PlayMinigameController.h"
#include "game/Save/SaveTestFiles.h"
#include "game/Scenes/BattleViewComponents.h"
#include "game/Scenes/CharactersRegistration.h"
#include "game/Scenes/UIRegistration.h"
#include "game/UI/BattleVisualsController.h"
#include "game/UI/UIManager.h"
#include "game/Utils/GameSaveData.h"
#include "game/Utils/SaveSystem.h"
#include "tests/game/Ads/AdsFixture.h"
#include "tests/support/UiRects.h"

namespace MinigameTest {

using Engine::GameObject;
using Engine::RectTransform;
using Quillfen::Data::CurrencyType;

using TestSupport::OpaqueRect;
using TestSupport::ScreenRect;

// The gameplay canvas as the scene composes it: the minigame stage, the battle prefab with its
// view, and the authored HUD with the minigame buttons and panels; a
// composition root over the real save, and the ads kit over its simulated network. Everything is
// played through pointer events on screen points.
class MinigameScreenFixture : public AdsTesting::AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        // An earlier test may have left a renderer open or a button pressed; both would carry over
        // into this one.
        Engine::Renderer::Close();
        Engine::Input::Reset();
        Engine::Screen::SetResolution(1080, 1920);
        // Cloud saving goes off before the root is created further down, so its managers start
        // without it.
        Quillfen::Managers::GooglePlayGamesCloudSaveManager::DisableForCurrentSession();
        Quillfen::RegisterUIComponents();
        Quillfen::Scenes::RegisterBattleViewComponents();
        Quillfen::Scenes::RegisterCharacterComponents();  // the characters' fields and the drones, as the game has them
        Quillfen::RegisterSoundClips();
        Quillfen::Art::ArtLibrary::Install({});
        // The scene has an empty builder: loading it provides the scene by name, and the objects
        // are then put together by hand below.
        Engine::SceneManager::RegisterScene("GamePlay", [] {});
        Engine::SceneManager::LoadScene("GamePlay");
        root = GameObject::Create("GameManager")->AddComponent<Quillfen::Managers::GameManager>();
        StartKit();
        GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        GameObject* canvasGo = GameObject::CreateWith<RectTransform>("Gameplay Canvas");
        canvasGo->AddComponent<Engine::Canvas>();
        auto* scaler = canvasGo->AddComponent<Engine::CanvasScaler>();
        // 0.5 weighs width and height equally when the scale is worked out. Apply runs right away,
        // so the canvas has its scale before the prefabs are placed in it.
        scaler->matchWidthOrHeight = 0.5f;
        scaler->Apply();
        canvasGo->AddComponent<Engine::GraphicRaycaster>();
        canvas = static_cast<RectTransform*>(canvasGo->transform());
        // Siblings on a canvas are drawn in order, so creating the stage, then the battle, then
        // the HUD puts the HUD on top, where it also gets the touches first.
        ASSERT_NE(Engine::Prefabs::Instantiate("GamePlay.MinigameStage", canvas), nullptr);
        MakeBattleView();
        hud = Engine::Prefabs::Instantiate("GamePlay.HUD", canvas);
        ASSERT_NE(hud, nullptr);
        ui = hud->GetComponent<Quillfen::UI::UIManager>();
        // The HUD gets two frames to start up before its tutorial step is set and the buttons are
        // refreshed.
        RunFrames(2);
        ui->SetTutorialStep(Quillfen::UI::UIManager::TutorialComplete);
        ui->RefreshAll(false);  // the finished tutorial shows the buttons it kept hidden
        // A short wave, so a run plays out in a few seconds of game time.
        Mine().enemySpawnInterval = 0.05;
    }
    void TearDown() override {
        Engine::Renderer::Close();
        Engine::Input::Reset();
        Quillfen::Art::ArtLibrary::Uninstall();
        Quillfen::Managers::GooglePlayGamesCloudSaveManager::Bootstrap();
        AdsFixture::TearDown();
    }

    // With stretch set, the anchors go to the parent's corners and the size delta is zero, so the
    // new rect fills its parent and the size argument is ignored. Without it, the size is used as
    // given.
    static RectTransform* NewRect(const std::string& name, Engine::Transform* parent, Engine::Vector2 size,
                                  Engine::Vector2 position, bool stretch) {
        auto* rect = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
        if (stretch) rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta(stretch ? Engine::Vector2() : size);
        rect->SetAnchoredPosition(position);
        return rect;
    }
    // Kept apart from SetUp with a void return type, which the ASSERT macros need in order to
    // leave a function early.
    void MakeBattleView() {
        GameObject* battle = Engine::Prefabs::Instantiate("GamePlay.Battle", canvas);
        ASSERT_NE(battle, nullptr);
        view = battle->GetComponent<Quillfen::UI::BattleVisualsController>();
        ASSERT_NE(view, nullptr);
    }

    Quillfen::Minigames::MineMinigameController& Mine() { return *root->MineMinigameController(); }
    Quillfen::Minigames::PlayMinigameController& Play() { return *root->PlayMinigameController(); }
    Quillfen::Combat::AutoBattleManager& Battle() { return *root->AutoBattleManager(); }
    // The result is null while the HUD carries no such component, so callers have to check it, as
    // PlayWave does.
    Quillfen::Minigames::MineShipDefenceRuntime* Runtime() {
        return hud->GetComponent<Quillfen::Minigames::MineShipDefenceRuntime>();
    }
    double Balance(CurrencyType c) const { return root->CurrencyManager()->GetBalance(c); }
    Quillfen::Utils::GameSaveData Stored() const {
        return Quillfen::Utils::SaveSystem::DeserializeSnapshot(*SaveTest::RowText(dataDir() / "save.sqlite3"));
    }
    // By exact name, depth-first; "Outer/Inner" finds Inner under the first Outer.
    GameObject* Find(const std::string& path) const {
        // Each round searches below the object found in the round before. For
        // "MinigamePlayPanel/Challengebtn" the slash is at 17, so the first name is characters 0
        // to 16 and the next search starts at 18. For the last name there is no slash and substr
        // runs to the end of the string. A name that isn't found makes the object null, which ends
        // the loop and is returned.
        GameObject* at = canvas->gameObject();
        size_t start = 0;
        while (at) {
            const size_t slash = path.find('/', start);
            at = Quillfen::UI::UIManager::FindChildByName(at, path.substr(start, slash - start));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return at;
    }
    // A missing object counts as not shown, and so does one whose parent is switched off, so a
    // false result does not prove that the object exists.
    bool Shown(const std::string& name) const {
        GameObject* go = Find(name);
        return go && go->activeInHierarchy();
    }

    // A press and release of the mouse over an object's centre, one frame each.
    void Click(const std::string& name) {
        GameObject* go = Find(name);
        ASSERT_NE(go, nullptr) << name;
        ASSERT_TRUE(go->activeInHierarchy()) << name;
        // The layout is brought up to date first, or the corners could describe where the object
        // was before its last change.
        Engine::Canvas::ForceUpdateCanvases();
        const auto corners = static_cast<RectTransform*>(go->transform())->GetWorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so their average is the centre. The input goes
        // to that screen point and not to the object itself: if something covers it, the cover
        // takes the click.
        const Engine::Vector2 at{(corners[0].x + corners[2].x) / 2.f, (corners[0].y + corners[2].y) / 2.f};
        Engine::Input::InjectMouseMove(at);
        RunFrames(1);
        // Press and release each get a frame of their own, so that the event system sees the
        // button go down and then up. Both in one frame could hide the press.
        Engine::Input::InjectMouseButton(0, true, at);
        RunFrames(1);
        Engine::Input::InjectMouseButton(0, false, at);
        RunFrames(1);
    }

    // The squad's stand-in for the rules: every frame, one hit of `damage` on every saucer it may target.
    void PlayWave(double seconds, double damage, const std::function<bool()>& until = {}) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) {
            // The condition is tested before each frame, so the wave can end without playing a
            // single one. With a damage of zero or less, time passes but nothing is hit.
            if (until && until()) return;
            RunFrames(1);
            auto* runtime = Runtime();
            if (damage <= 0 || !runtime || !runtime->CurrentRun()) continue;
            // The ids are copied first, so no iterator into the saucer list is held while hits are
            // applied. The current run is fetched again for each hit, in case an earlier one ended
            // it.
            std::vector<int> ids;
            for (const auto& s : runtime->Saucers()) ids.push_back(s->Id);
            for (int id : ids) runtime->ApplyPlayerHit(runtime->CurrentRun(), id, damage);
        }
    }

    Quillfen::Managers::GameManager* root = nullptr;
    RectTransform* canvas = nullptr;
    GameObject* hud = nullptr;
    Quillfen::UI::UIManager* ui = nullptr;
    Quillfen::UI::BattleVisualsController* view = nullptr;
};

}  // namespace MinigameTest
