/*
 * Boots the game on the test world and checks that its scenes are built from their documents. The
 * fixture registers the game and starts the first scene, and the tests then look up objects and
 * compare component fields. One test uses the documents the game comes with; the other registers
 * small ones of its own before booting.
 */
#include <gtest/gtest.h>

#include "engine/Core/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "engine/Scene/SceneDocuments.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/GraphicRaycaster.h"
#include "game/AdsKit/Loading/Splash.h"
#include "game/Managers/GameManager.h"
#include "game/Scenes/GameRegistration.h"
#include "support/WorldFixture.h"

using Engine::GameObject;
using Engine::SceneManager;

namespace {

class LandedScenes : public TestSupport::WorldFixture {
protected:
    // Registration comes before the boot, which already loads the first scene. The cloud folder is
    // placed under the fixture's data directory.
    void Boot() {
        Quillfen::GameSettings settings;
        settings.cloudDir = dataDir() / "cloud";
        Quillfen::RegisterGame(settings);
        Engine::Application::Boot(Quillfen::FirstSceneName());
    }
    void TearDown() override {
        // Drops the registered documents, so that a replaced one, such as the Splash that leads to
        // Elsewhere, does not carry over into the next test.
        Engine::SceneDocuments::Clear();
        WorldFixture::TearDown();
    }
    // Lines the scene loader wrote (documents name themselves first).
    std::vector<std::string> DocumentWarnings() const {
        std::vector<std::string> out;
        for (const auto& w : logs->Warnings())
            if (w.rfind("Scene '", 0) == 0 || w.rfind("Prefab '", 0) == 0) out.push_back(w);
        return out;
    }
};

TEST_F(LandedScenes, BootAndGamePlayLoadFromTheirDocuments) {
    Boot();
    EXPECT_EQ(SceneManager::activeSceneName(), "Boot");
    GameObject* splash = GameObject::Find("Splash");
    ASSERT_NE(splash, nullptr);
    ASSERT_NE(splash->GetComponent<Splash>(), nullptr);
    EXPECT_EQ(splash->GetComponent<Splash>()->LoadingSceneName, "GamePlay");

    // The test does not load GamePlay itself; the running Boot scene has to switch to it within
    // this time.
    RunSeconds(5.5);
    ASSERT_EQ(SceneManager::activeSceneName(), "GamePlay");
    GameObject* canvas = GameObject::Find("Gameplay Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_NE(canvas->GetComponent<Engine::Canvas>(), nullptr);
    EXPECT_NE(canvas->GetComponent<Engine::GraphicRaycaster>(), nullptr);
    ASSERT_NE(canvas->GetComponent<Engine::CanvasScaler>(), nullptr);
    EXPECT_EQ(canvas->GetComponent<Engine::CanvasScaler>()->referenceResolution, Engine::Vector2(1080, 1920));
    auto* root = Quillfen::Managers::GameManager::Instance();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->gameObject()->name(), "GameManager");
    EXPECT_FALSE(root->DisableAutoSave());
    // Every component type and field the documents name is registered: the loader warns of none.
    EXPECT_EQ(DocumentWarnings(), std::vector<std::string>{});
}

TEST_F(LandedScenes, SceneComponentsTakeTheirFieldsFromTheDocument) {
    Engine::SceneDocuments::RegisterScene("Boot", R"({"objects": [{"name": "Splash", "components": [
        {"type": "Splash", "LoadingSceneName": "Elsewhere"}]}]})");
    Engine::SceneDocuments::RegisterScene("GamePlay", R"({"objects": [{"name": "GameManager", "components": [
        {"type": "GameManager", "disableAutoSave": true}]}]})");
    Boot();
    EXPECT_EQ(GameObject::Find("Splash")->GetComponent<Splash>()->LoadingSceneName, "Elsewhere");
    // Loaded directly, because the Splash here points to Elsewhere and would not lead to GamePlay.
    SceneManager::LoadScene("GamePlay");
    auto* root = Quillfen::Managers::GameManager::Instance();
    ASSERT_NE(root, nullptr);
    // The first test expects false here, so true shows that the value came from this document.
    EXPECT_TRUE(root->DisableAutoSave());
}

}  // namespace
