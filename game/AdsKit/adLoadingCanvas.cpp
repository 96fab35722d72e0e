/*
 * Each enable starts a routine that waits in real time, then deactivates the object.
 */
#include "game/AdsKit/adLoadingCanvas.h"

#include "engine/Core/GameObject.h"

void adLoadingCanvas::OnEnable() { StartRoutine(HideLater()); }

Engine::Routine adLoadingCanvas::HideLater() {
    co_await Engine::WaitForSecondsRealtime{VisibleSeconds};
    gameObject()->SetActive(false);
}
