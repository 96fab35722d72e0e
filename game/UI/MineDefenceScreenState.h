/*
 * Gathers the references, event connections, flags and saved values of one ship-defence session as
 * plain data, with no methods of its own. The code that uses it has to keep related fields in
 * step: a result with its visible flag, a Connection with the object it was made on, a saved value
 * with the session it belongs to.
 */
#pragma once
#include <functional>
#include <map>

#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vector3.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "game/Minigames/MinigameRunResult.h"

// A forward declaration is enough because the type appears below only as the parameter of Ref;
// code that calls into it needs the full definition.
class AdmobRewarded;

namespace Quillfen::Minigames {
class MineMinigameController;
class MineShipDefenceRuntime;
}  // namespace Quillfen::Minigames

namespace Quillfen::UI {

// What the ship-defence mode of the screen shell binds and keeps during one session. Nothing of
// it is saved: the rules' controller saves the progress and the grants.
struct MineDefenceScreenState {
    Engine::Ref<Engine::Button> startButton;  // "defendship"
    Engine::Ref<Engine::GameObject> startPanel;
    Engine::Ref<Engine::Button> challengeButton;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Text> previewStageText;
    Engine::Ref<Engine::Text> previewRewardText;
    Engine::Ref<Engine::GameObject> failedPanel;
    Engine::Ref<Engine::Button> failedReturnButton;
    bool failureVisible = false;
    Engine::Ref<Engine::GameObject> completePanel;
    Engine::Ref<Engine::Button> completeReturnButton;
    Engine::Ref<Engine::Button> rewardedButton;
    Engine::Ref<Engine::Text> baseRewardText;
    Engine::Ref<Engine::Text> tripleRewardText;
    bool completeVisible = false;
    Minigames::MinigameRunResultPtr completedResult;
    bool rewardedAdPending = false;
    // Separate from the pending flag, so a request that is over and a reward that was earned can
    // be told apart.
    bool rewardedAdEarned = false;
    int rewardedAdRequest = 0;
    Engine::Ref<AdmobRewarded> rewardedAdSource;
    Engine::Connection rewardedAdEndConnection;
    Engine::Ref<Engine::Button> exitButton;
    Engine::Ref<Engine::GameObject> panel;        // "SecondMinigamePanel", the HUD of the fight
    Engine::Ref<Engine::GameObject> environment;  // "Secondminigameenv", the ship and the saucer template
    Engine::Ref<Engine::GameObject> background;   // "Secondminigamebg"
    Engine::Ref<Engine::Text> stageText;
    Engine::Ref<Engine::Text> instructionText;
    Engine::Vector3 instructionHome;
    Engine::Vector3 instructionDestination;
    // Tells a captured home from the default value of instructionHome, which a real position could
    // equal.
    bool instructionHomeCaptured = false;
    bool instructionAuthoredActive = false;
    bool instructionAnimating = false;
    float instructionElapsed = 0;
    Engine::Ref<Engine::Image> enemyProgressFill;
    Engine::Ref<Engine::Image> shipHealthFill;
    Engine::Ref<Minigames::MineMinigameController> controller;
    Engine::Connection runCompletedConnection;
    Engine::Ref<Minigames::MineShipDefenceRuntime> runtime;
    Engine::Connection runtimeFailedConnection;
    Engine::Ref<Engine::Image> inputBackground;
    bool savedRaycastTarget = false;
    // Keyed by address, so an object has one entry however often it is met; emplace would keep its
    // first bool, while assigning through operator[] would replace it.
    std::map<const Engine::GameObject*, std::pair<Engine::Ref<Engine::GameObject>, bool>> activeStates;
    bool sessionActive = false;
    bool savedMainWasRunning = false;
    bool savedMainAutoRun = false;
    // Stage 1, level 1 is also a real position, so these defaults alone do not show whether
    // anything was saved.
    int savedMainStage = 1;
    int savedMainLevel = 1;
};

}  // namespace Quillfen::UI
