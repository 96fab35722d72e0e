#include "game/AdsKit/Loading/LoadingManager.h"

#include "engine/Core/AsyncOperation.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/UI/Slider.h"
#include "game/AdsKit/AdsManager.h"

LoadingManager* LoadingManager::instance = nullptr;

void LoadingManager::Awake() { instance = this; }

void LoadingManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LoadingManager::LoadScene(const std::string& scene) {
    auto* ads = AdsManager::instance;
    if (ads) ads->ScreenChangeBool = true;
    SceneName = scene;
    // The time scale is left alone: a freeze belongs to whoever set it (the update gate, the
    // connectivity watchdog) and ends when that part lets go. The bar runs on real time.
    if (ads) ads->_ShowMrecBanner();
    if (LoadingPanel) LoadingPanel->SetActive(true);
    StartRoutine(Load());
}

Engine::Routine LoadingManager::Load() {
    operation_ = Engine::SceneManager::LoadSceneAsync(SceneName);
    auto op = operation_;
    if (!op) co_return;
    op->allowSceneActivation = false;
    Engine::Debug::Log("Pro :" + std::to_string(op->progress()));
    while (!op->isDone()) {
        if (auto* bar = sliderBar.get())
            bar->SetValue(bar->value() + static_cast<float>(Engine::Time::unscaledDeltaTime) * FillPerSecond);
        const bool full = !sliderBar || sliderBar->value() >= sliderBar->maxValue();
        if (op->progress() >= 0.9f && full && !op->allowSceneActivation) {
            op->allowSceneActivation = true;
            if (auto* ads = AdsManager::instance) ads->_DestroyMrecBannerAd();
        }
        co_await Engine::NextFrame{};
    }
}
