#pragma once
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

// Asks for a star rating; four or five stars send the player to the store page.
class RateUsScreen : public Engine::Component {
public:
    static constexpr const char* RateUsPanelKey = "RateUsPanel";
    static constexpr const char* RatingCounterKey = "RatingCounter";

    static RateUsScreen* instance;

    int rateStars = -1;
    std::string RateUS = "https://play.google.com/store/apps/details?id=com.quillfen.game";
    Engine::Ref<Engine::GameObject> rateUsPanel;
    Engine::Ref<Engine::Button> okayButton;
    std::vector<Engine::Ref<Engine::GameObject>> starsImages;  // the filled stars, index 0 = one star
    std::vector<Engine::Ref<Engine::Button>> starButtons;      // wired to RateStar with their index

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowRateUs();
    void RateStar(int id);
    void FillAllToggles(int id);
    void EmptyAllToggles();
    void RateUsOpenLink();
    void HidePanel();
};
