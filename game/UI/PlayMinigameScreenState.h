#pragma once
#include <map>

#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

namespace Quillfen::Minigames {
class PlayMinigameController;
}

namespace Quillfen::UI {

class BattleVisualsController;

// What the free-arena mode of the screen shell binds and keeps during one session, with the scene
// objects both minigame screens hide or show. Nothing of it is saved.
struct PlayMinigameScreenState {
    Engine::Ref<Engine::Button> openButton;  // "Playbtn"
    Engine::Ref<Engine::GameObject> panel;
    Engine::Ref<Engine::Text> stageText;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Button> challengeButton;
    Engine::Ref<Engine::Button> exitButton;
    Engine::Ref<Engine::GameObject> completePanel;
    Engine::Ref<Engine::GameObject> failedPanel;
    Engine::Ref<Engine::Button> completeReturnButton;
    Engine::Ref<Engine::Button> failedReturnButton;
    Engine::Ref<Engine::Button> rewardedButton;
    Engine::Ref<Engine::GameObject> enemyProgressBar;
    Engine::Ref<Engine::Image> enemyProgressFill;
    Engine::Ref<Engine::GameObject> timerBar;
    Engine::Ref<Engine::Image> timerFill;
    Engine::Ref<Engine::Text> timerText;  // the seconds left, beside the timer bar
    Engine::Ref<Engine::Text> hintText;   // how to steer, fading out early in a run
    int timerTextSeconds = -1;            // the count shown, so the text changes once a second

    // Shared with the ship-defence screen.
    Engine::Ref<BattleVisualsController> battleVisuals;
    Engine::Ref<Engine::RectTransform> environment;  // "playEnvbg", the arena floor
    Engine::Ref<Engine::GameObject> mainEnvironment;
    Engine::Ref<Engine::GameObject> mainGroundFill;
    Engine::Ref<Engine::Image> mainSpaceFill;
    Engine::Ref<Engine::GameObject> outerBackground;  // "minigameplaybg"
    Engine::Ref<Engine::GameObject> panelRoot;
    Engine::Ref<Engine::GameObject> topCurrencyBar;
    Engine::Ref<Engine::GameObject> moneyCurrency;
    Engine::Ref<Engine::GameObject> adsPlace;
    Engine::Ref<Engine::GameObject> autoBattleUi;
    Engine::Ref<Engine::GameObject> movementJoystickUi;
    Engine::Ref<Engine::GameObject> freeJoystickUi;
    Engine::Ref<Engine::GameObject> quickUpgradeRowUi;
    Engine::Ref<Engine::GameObject> minigameButtons;  // the main screen's entry buttons, hidden in a session

    std::map<const Engine::GameObject*, std::pair<Engine::Ref<Engine::GameObject>, bool>> uiActiveStates;
    bool savedMainEnvironmentWasActive = false;
    bool savedMainGroundFillWasActive = false;
    bool savedMainSpaceFillWasActive = false;
    Engine::Ref<Minigames::PlayMinigameController> controller;
    Engine::Connection runCompletedConnection;
    Engine::Connection enemyProgressConnection;
    bool sessionActive = false;
    bool resultVisible = false;
    bool rewardedAdPending = false;
    bool resultPassed = false;
    int rewardedAdRequest = 0;
    bool savedMainBattleWasRunning = false;
    bool savedMainAutoRun = false;
    int savedMainStage = 1;
    int savedMainLevel = 1;
};

}  // namespace Quillfen::UI
