/*
 * Steps through Dots in one endless coroutine, which Start skips for an empty list because the
 * loop would then never suspend.
 */
#include "game/AdsKit/Loading/LoadingImage.h"

#include "engine/Core/GameObject.h"

void LoadingImage::HideAll() {
    for (auto& dot : Dots)
        if (dot) dot->SetActive(false);
}

void LoadingImage::Start() {
    HideAll();
    if (!Dots.empty()) StartRoutine(Cycle());
}

Engine::Routine LoadingImage::Cycle() {
    for (;;) {
        for (auto& dot : Dots) {
            if (dot) dot->SetActive(true);
            co_await Engine::WaitForSeconds{StepSeconds};
        }
        HideAll();
    }
}
