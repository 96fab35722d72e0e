/*
 * Runs the star-rating panel: pressing a star fills the row up to it and rewires the okay button,
 * and okay then either opens the store link or just closes the panel. Both outcomes add one to the
 * stored rating counter.
 */
#include "game/AdsKit/RateUsScreen.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/UI/Button.h"
#include "platform/UrlOpener.h"

RateUsScreen* RateUsScreen::instance = nullptr;

void RateUsScreen::Awake() {
    // The first screen to wake keeps the role; later ones do not replace it.
    if (!instance) instance = this;
}

void RateUsScreen::Start() {
    for (int i = 0; i < static_cast<int>(starButtons.size()); ++i)
        if (auto* star = starButtons[i].get()) star->onClick.AddListener([this, i] { RateStar(i); });
}

void RateUsScreen::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void RateUsScreen::ShowRateUs() {
    EmptyAllToggles();
    if (rateUsPanel) rateUsPanel->SetActive(true);
}

void RateUsScreen::RateStar(int id) {
    if (auto* okay = okayButton.get()) {
        okay->gameObject()->SetActive(false);
        okay->gameObject()->SetActive(true);
        // One outcome: the last choice. Earlier star presses are dropped, so 5 stars then 2 only closes.
        okay->onClick.RemoveAllListeners();
        // Ids start at 0, so id 3 (four stars) opens the link while id 2 (three stars) only closes
        // the panel.
        if (id > 2)
            okay->onClick.AddListener([this] { RateUsOpenLink(); });
        else
            okay->onClick.AddListener([this] { HidePanel(); });
    }
    rateStars = id;
    FillAllToggles(id);
}

void RateUsScreen::FillAllToggles(int id) {
    // Sets each star both ways, so going from id 4 to id 1 also turns stars 2 to 4 off.
    for (int i = 0; i < static_cast<int>(starsImages.size()); ++i)
        if (auto* star = starsImages[i].get()) star->SetActive(i <= id);
}

void RateUsScreen::EmptyAllToggles() {
    for (auto& star : starsImages)
        if (star) star->SetActive(false);
}

void RateUsScreen::RateUsOpenLink() {
    if (auto opener = Platform::UrlOpener::Current()) opener->Open(RateUS);
    if (rateUsPanel) rateUsPanel->SetActive(false);
    Engine::PlayerPrefs::SetInt(RatingCounterKey, Engine::PlayerPrefs::GetInt(RatingCounterKey, 0) + 1);
}

void RateUsScreen::HidePanel() {
    if (rateUsPanel) rateUsPanel->SetActive(false);
    // Written only while still 0, so another stored value survives.
    if (Engine::PlayerPrefs::GetInt(RateUsPanelKey, 0) == 0) Engine::PlayerPrefs::SetInt(RateUsPanelKey, 1);
    EmptyAllToggles();
    Engine::PlayerPrefs::SetInt(RatingCounterKey, Engine::PlayerPrefs::GetInt(RatingCounterKey, 0) + 1);
}
