/*
 * Runs the start-up as a chain of coroutines and flags. Boot resets state and starts WaitThenLoad,
 * which sets loading; Update sees that and starts Load once, guarded by loadScene. Load then fills
 * the bar and switches scene.
 */
#include "game/AdsKit/Loading/Splash.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/Math/Mathf.h"
#include "game/Art/ArtLibrary.h"
#include "game/Managers/GooglePlayGamesCloudSaveManager.h"

Splash* Splash::instance = nullptr;

void Splash::Start() { StartRoutine(Boot()); }

void Splash::OnDestroy() {
    if (instance == this) instance = nullptr;
}

Engine::Routine Splash::Boot() {
    instance = this;
    Engine::PlayerPrefs::SetInt("RateUsPanel", 0);
    Engine::PlayerPrefs::SetInt("ShowRatePanel", 0);
    Engine::PlayerPrefs::SetInt("GameSound", 0);
    // A desktop has no screen-sleep timer to hold off.
    if (sliderBar) {
        sliderBar->gameObject()->SetActive(true);
        sliderBar->SetRange(0.f, 1.f);
        sliderBar->SetValue(0.f);
    }
    if (loadingText) loadingText->SetText("0%");
    StartRoutine(WaitThenLoad());
    co_await Engine::WaitForSeconds{0.2};
}

Engine::Routine Splash::WaitThenLoad() {
    // Together with the 3 s minimum in Load, the scene switch comes at least 5 s of game time
    // after Boot.
    co_await Engine::WaitForSeconds{2.0};
    loading = true;
}

void Splash::Update() {
    if (!loading || loadScene) return;
    loadScene = true;
    if (sliderBar) sliderBar->gameObject()->SetActive(true);
    StartRoutine(Load(LoadingSceneName));
}

// The name is taken by value so the coroutine owns it across its suspensions.
Engine::Routine Splash::Load(std::string sceneName) {
    double timer = 0;
    const double duration = 3.0;
    // The bar also waits for the art being drawn behind it, so the game's first frames find it
    // ready; on a fast machine that is done before the bar's own time is up.
    while (timer < duration || Quillfen::Art::ArtLibrary::DrawAheadProgress() < 1.f) {
        timer += Engine::Time::deltaTime;
        // The slower of the two decides: 1.5 s of 3 with the art at 0.3 shows 30%, not 50%.
        const float fraction = std::min(static_cast<float>(std::min(1.0, timer / duration)),
                                        Quillfen::Art::ArtLibrary::DrawAheadProgress());
        if (sliderBar) sliderBar->SetValue(fraction);
        loadingVal = fraction * 100.f;
        UpdateText();
        co_await Engine::NextFrame{};
    }
    // The art can finish between two passes, leaving the last drawn fraction below 1, so the full
    // value is set here.
    if (sliderBar) sliderBar->SetValue(1.f);
    loadingVal = 100.f;
    UpdateText();
    if (sceneName == "GamePlay") co_await Quillfen::Managers::GooglePlayGamesCloudSaveManager::WaitForStartup();
    Engine::SceneManager::LoadScene(sceneName);
}

std::string Splash::PercentText(float value) {
    // Converting NaN or infinity to an integer is undefined, so both read as 0%. Ties go to the
    // even number: 12.5 gives "12%", 13.5 gives "14%".
    if (!std::isfinite(value)) value = 0.f;
    return std::to_string(static_cast<long long>(Engine::Mathf::RoundHalfEven(static_cast<double>(value)))) + "%";
}

void Splash::UpdateText() {
    if (loadingText) loadingText->SetText(PercentText(loadingVal));
}

namespace Quillfen {

const std::string& BootSceneName() {
    static const std::string name = "Boot";
    return name;
}

}  // namespace Quillfen
