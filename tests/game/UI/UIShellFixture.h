#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/Core/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Input/Input.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Screen.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/GraphicRaycaster.h"
#include "game/AdsKit/GameAnalytics.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GooglePlayGamesCloudSaveManager.h"
#include "game/Managers/StatManager.h"
#include "game/UI/UIManager.h"
#include "support/WorldFixture.h"

namespace UIShellTest {

using Quillfen::Data::CurrencyType;
using Quillfen::Data::StatType;
using Quillfen::Managers::GameManager;
using Quillfen::UI::UIManager;

inline Engine::RectTransform* Rect(const std::string& name, Engine::Transform* parent) {
    return static_cast<Engine::RectTransform*>(Engine::GameObject::CreateWith<Engine::RectTransform>(name, parent)->transform());
}
// A new object under parent carrying a new T.
template <typename T>
T* Add(const std::string& name, Engine::Transform* parent) {
    return Rect(name, parent)->gameObject()->AddComponent<T>();
}

// A world with a 1080x1920 screen, no renderer, the cloud copy off and a composition root.
class ShellFixture : public TestSupport::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Engine::Renderer::Close();
        Engine::Input::Reset();
        Engine::Screen::SetResolution(1080, 1920);
        GameAnalytics::ResetForNewProcess();
        Quillfen::Managers::GooglePlayGamesCloudSaveManager::DisableForCurrentSession();
    }
    void TearDown() override {
        Engine::Renderer::Close();
        Engine::Input::Reset();
        Quillfen::Managers::GooglePlayGamesCloudSaveManager::Bootstrap();
        GameAnalytics::ResetForNewProcess();
        WorldFixture::TearDown();
    }

    // The scene's event system and its "Gameplay Canvas" as the GamePlay scene has them: an overlay
    // scaled from 1080x1920 matched halfway, with a raycaster.
    static Engine::GameObject* CreateGameplayCanvas() {
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        Engine::GameObject* canvas = Engine::GameObject::CreateWith<Engine::RectTransform>("Gameplay Canvas");
        canvas->AddComponent<Engine::Canvas>();
        auto* scaler = canvas->AddComponent<Engine::CanvasScaler>();
        scaler->matchWidthOrHeight = 0.5f;
        scaler->Apply();
        canvas->AddComponent<Engine::GraphicRaycaster>();
        return canvas;
    }

    GameManager& LaunchRoot(const GameManager::SerializedFields& fields = {}) {
        return *Engine::GameObject::Create("GameManager")->AddComponent<GameManager>(fields);
    }
    static double Money(GameManager& root) { return root.CurrencyManager()->GetBalance(CurrencyType::Money); }
    static std::string TextOf(const Engine::Ref<Engine::Text>& text) { return text ? text->text() : "<none>"; }

    // Screen pixels (y up) of a rectangle's centre.
    static Engine::Vector2 ScreenCentre(Engine::RectTransform* rect) {
        Engine::Canvas::ForceUpdateCanvases();
        const auto corners = rect->GetWorldCorners();
        return {(corners[0].x + corners[2].x) / 2.f, (corners[0].y + corners[2].y) / 2.f};
    }
    // A press and release of the mouse over a point, one frame each.
    void Click(Engine::Vector2 at) {
        Engine::Input::InjectMouseMove(at);
        RunFrames(1);
        Engine::Input::InjectMouseButton(0, true, at);
        RunFrames(1);
        Engine::Input::InjectMouseButton(0, false, at);
        RunFrames(1);
    }
};

}  // namespace UIShellTest
