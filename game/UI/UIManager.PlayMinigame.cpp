// The free-arena screen: the stage panel, the arena layout with its money counter, enemy and timer
// bars, the result panels, the fourfold reward by rewarded ad and the way back to the main battle.
// Its binding pass also finds the scene objects both minigame screens hide or show.
#include <algorithm>
#include <cmath>

#include "engine/Core/Debug.h"
#include "engine/Math/Mathf.h"
#include "game/AdsKit/AdmobRewarded.h"
#include "game/AdsKit/AdsManager.h"
#include "game/AdsKit/GameAnalytics.h"
#include "game/Combat/AutoBattleManager.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/StageManager.h"
#include "game/Minigames/PlayMinigameController.h"
#include "game/UI/BattleVisualsController.h"
#include "game/UI/UIButtonSoundController.h"
#include "game/UI/UIManager.h"
#include "game/Utils/SaveSystem.h"

namespace Quillfen::UI {

using Engine::GameObject;

namespace {

constexpr const char* kWiringWarning = "Play challenge needs StageManager, AutoBattleManager, and PlayMinigameController wiring.";
constexpr const char* kVisualsWarning = "Play challenge could not create its enemy visuals. Returning to the main battle.";
constexpr const char* kAdNotReadyWarning = "Play x4 reward requested, but the rewarded ad is not ready.";
// Diamonds granted when the controller has no last result to work from.
constexpr double kFallbackAdBonus = 90;
constexpr double kHintFadeEndSeconds = 5;  // fully shown for 4 s, gone after 5

template <typename T>
T* ComponentOf(GameObject* go) {
    return go ? go->GetComponent<T>() : nullptr;
}

GameObject* ObjectOf(const Engine::Component* c) { return c ? c->gameObject() : nullptr; }

// Does nothing when there is no save system, so callers need no check of their own.
void SaveNow() {
    if (auto* save = Utils::SaveSystem::Instance()) save->Save();
}

}  // namespace

// ---- binding ---------------------------------------------------------------------------------

void UIManager::ResolvePlayMinigameEntry() {
    // Only empty references are looked up, so those already assigned are kept. The hiding further
    // down runs on every call, however, and would blank the arena during a run, so this belongs
    // outside a session.
    auto& p = playMinigame_;
    GameObject* safe = SafeAreaSearchRoot();
    GameObject* canvas = MinigameCanvasRoot();
    const auto under = [](GameObject* root, const char* name) { return FindChildByName(root, name); };
    // Searches the safe area first and the whole canvas second, so an object inside the safe area
    // wins over one of the same name outside it.
    const auto either = [&](const char* name) {
        GameObject* found = under(safe, name);
        return found ? found : under(canvas, name);
    };
    GameObject* battleRoot = battlePanel ? battlePanel.get() : safe;
    // Narrower still: the battle panel comes first, then the safe area, then the canvas. Without a
    // battle panel the search begins at the safe area.
    const auto row = [&](const char* name) {
        GameObject* found = under(battleRoot, name);
        return found ? found : either(name);
    };

    if (!p.battleVisuals) p.battleVisuals = GameObject::FindObjectOfType<BattleVisualsController>(true);
    if (!p.panelRoot) {
        // The battle panel's holder stays visible in both arenas; a battle panel straight under the
        // safe area is its own holder.
        GameObject* parent = battlePanel && battlePanel->transform()->parent()
                                 ? battlePanel->transform()->parent()->gameObject()
                                 : nullptr;
        // Three cases: a battle panel inside a holder gives the holder, one directly under the
        // safe area gives the battle panel itself, and with no battle panel the object named Panel
        // Root is used. Taking the safe area as the root would defeat the sweep that hides its
        // children.
        p.panelRoot = parent && parent != safe ? parent : (battlePanel ? battlePanel.get() : under(safe, "Panel Root"));
    }
    if (!p.adsPlace) p.adsPlace = under(canvas, "AdsPlace");
    if (!p.mainEnvironment) p.mainEnvironment = either("BiomeBackground");
    if (!p.mainGroundFill) p.mainGroundFill = under(canvas, "BackgroundFill_grounddownward");
    if (!p.mainSpaceFill) p.mainSpaceFill = ComponentOf<Engine::Image>(under(canvas, "BackgroundFill_spaceupward"));
    if (!p.outerBackground) p.outerBackground = under(canvas, "minigameplaybg");
    if (!p.environment) p.environment = ComponentOf<Engine::RectTransform>(either("playEnvbg"));
    if (!p.autoBattleUi) p.autoBattleUi = row("Auto Battle Toggle Row");
    // Second choice when there is no toggle row; the strip is then hidden in its place during a
    // run.
    if (!p.autoBattleUi) p.autoBattleUi = under(battleRoot, "Battle Strip");
    if (!p.movementJoystickUi) p.movementJoystickUi = row("Movement Joystick");
    if (!p.freeJoystickUi) p.freeJoystickUi = row("Play Minigame Joystick");
    if (!p.quickUpgradeRowUi) p.quickUpgradeRowUi = row("Battle Quick Upgrade Row");
    if (!p.minigameButtons) p.minigameButtons = under(safe, "Minigame Buttons");

    if (!p.openButton) p.openButton = ComponentOf<Engine::Button>(under(safe, "Playbtn"));
    if (!p.panel) p.panel = under(safe, "MinigamePlayPanel");
    // The lookups below search inside p.panel, so the panel has to be resolved before its
    // children. The same goes for the result panels and the two bars.
    if (!p.stageText) p.stageText = ComponentOf<Engine::Text>(under(p.panel.get(), "stagenumber"));
    if (!p.closeButton) p.closeButton = ComponentOf<Engine::Button>(under(p.panel.get(), "crossbtn"));
    if (!p.challengeButton) p.challengeButton = ComponentOf<Engine::Button>(under(p.panel.get(), "Challengebtn"));
    if (!p.exitButton) p.exitButton = ComponentOf<Engine::Button>(under(safe, "exitbuttonForPlayMode"));
    if (!p.completePanel) p.completePanel = under(safe, "MinigamePlayPanelComplete");
    if (!p.completeReturnButton)
        p.completeReturnButton = ComponentOf<Engine::Button>(under(p.completePanel.get(), "Gotomaingameplaypanel"));
    if (!p.rewardedButton) p.rewardedButton = ComponentOf<Engine::Button>(under(p.completePanel.get(), "rewardbutton"));
    if (!p.failedPanel) p.failedPanel = under(safe, "MinigamePlayPanelFailed");
    if (!p.failedReturnButton)
        p.failedReturnButton = ComponentOf<Engine::Button>(under(p.failedPanel.get(), "gotomaingameplay"));
    if (!p.enemyProgressBar) p.enemyProgressBar = under(safe, "PlayminigameEnimiesprogressbar");
    if (!p.enemyProgressFill)
        p.enemyProgressFill = ComponentOf<Engine::Image>(under(p.enemyProgressBar.get(), "Level Progress Fill"));
    if (!p.timerBar) p.timerBar = under(safe, "timerforplayminigame");
    // The enemy bar and the timer bar both have a child called Level Progress Fill, so each is
    // searched for under its own bar.
    if (!p.timerFill) p.timerFill = ComponentOf<Engine::Image>(under(p.timerBar.get(), "Level Progress Fill"));
    if (!p.timerText) p.timerText = ComponentOf<Engine::Text>(under(p.timerBar.get(), "Timer Text"));
    if (!p.hintText) p.hintText = ComponentOf<Engine::Text>(under(safe, "Play Minigame Hint"));
    if (!p.topCurrencyBar) p.topCurrencyBar = under(safe, "Top Currency Bar");
    if (!p.topCurrencyBar) p.topCurrencyBar = under(safe, "Top Bar");
    if (!p.moneyCurrency) {
        // With a currency bar present the money display is searched for only inside it; the safe
        // area stands in when there is no bar.
        GameObject* bar = p.topCurrencyBar ? p.topCurrencyBar.get() : safe;
        p.moneyCurrency = under(bar, "Money Currency");
        if (!p.moneyCurrency) p.moneyCurrency = under(bar, "Money Balance");
    }

    // Arena objects may be left visible in the scene, so everything that belongs to a run starts
    // hidden, whether assigned by hand or found above.
    for (GameObject* hidden : {ObjectOf(p.environment.get()), p.outerBackground.get(), p.panel.get(),
                               ObjectOf(p.exitButton.get()), p.completePanel.get(), p.failedPanel.get(),
                               ObjectOf(p.hintText.get())})
        if (hidden) hidden->SetActive(false);
    // The enemy bar fills up from 0 as enemies fall, while the timer bar drains from 1.
    if (p.enemyProgressFill) p.enemyProgressFill->fillAmount = 0;
    if (p.enemyProgressBar) p.enemyProgressBar->SetActive(false);
    if (p.timerFill) p.timerFill->fillAmount = 1;
    if (p.timerBar) p.timerBar->SetActive(false);

    if (!p.openButton) Engine::Debug::LogWarning("Playbtn was not found under the gameplay canvas.");
    if (!p.panel)
        Engine::Debug::LogWarning("MinigamePlayPanel was not found under the gameplay canvas.");
    else if (!p.closeButton)
        Engine::Debug::LogWarning("crossbtn was not found inside MinigamePlayPanel.");
    // Reported only when the panel exists, since a missing panel has its own warning and explains
    // the missing button.
    if (p.panel && !p.challengeButton) Engine::Debug::LogWarning("Challengebtn was not found inside MinigamePlayPanel.");
    if (!p.exitButton) Engine::Debug::LogWarning("exitbuttonForPlayMode was not found under the gameplay canvas.");
    if (!p.completePanel || !p.completeReturnButton)
        Engine::Debug::LogWarning("Play complete panel or Gotomaingameplaypanel button was not found.");
    if (p.completePanel && !p.rewardedButton)
        Engine::Debug::LogWarning("rewardbutton was not found inside the Play complete panel.");
    if (!p.failedPanel || !p.failedReturnButton)
        Engine::Debug::LogWarning("Play failed panel or gotomaingameplay button was not found.");
    if (!p.enemyProgressBar || !p.enemyProgressFill)
        Engine::Debug::LogWarning("PlayminigameEnimiesprogressbar or its Level Progress Fill image was not found.");
    if (!p.timerBar || !p.timerFill)
        Engine::Debug::LogWarning("timerforplayminigame or its Level Progress Fill image was not found.");
}

// Both result panels return through the same handler, which demands a visible result. The exit
// button has its own, because it must work in the middle of a fight.
void UIManager::WirePlayMinigameButtons() {
    auto& p = playMinigame_;
    BindButton(p.openButton.get(), [this] { OpenPlayMinigamePanel(); });
    BindButton(p.closeButton.get(), [this] { ClosePlayMinigamePanel(); });
    BindButton(p.challengeButton.get(), [this] { StartPlayMinigameChallenge(); });
    BindButton(p.exitButton.get(), [this] { ExitPlayMinigameChallenge(); });
    BindButton(p.completeReturnButton.get(), [this] { ReturnFromPlayMinigameResult(); });
    BindButton(p.failedReturnButton.get(), [this] { ReturnFromPlayMinigameResult(); });
    BindButton(p.rewardedButton.get(), [this] { OnPlayMinigameRewardedButtonPressed(); });
}

// ---- the stage panel -------------------------------------------------------------------------

void UIManager::RefreshPlayMinigameStageText() {
    auto* root = Managers::GameManager::EnsureInstance();
    auto* play = root ? root->PlayMinigameController() : nullptr;
    // Without a controller the text falls back to STAGE 1.
    if (playMinigame_.stageText)
        playMinigame_.stageText->SetText("STAGE " + std::to_string(play ? play->CurrentStage() : 1));
}

void UIManager::OpenPlayMinigamePanel() {
    // The stage panel shares the main screen's entry rules with the ship defence.
    if (!MinigameEntryAllowed()) return;
    RefreshPlayMinigameStageText();
    if (playMinigame_.panel) playMinigame_.panel->SetActive(true);
    UpdateGameplayPanelAudioState();
}

void UIManager::ClosePlayMinigamePanel() {
    if (playMinigame_.panel) playMinigame_.panel->SetActive(false);
    UpdateGameplayPanelAudioState();
}

// ---- starting --------------------------------------------------------------------------------

void UIManager::StartPlayMinigameChallenge() {
    auto& p = playMinigame_;
    // The two minigames take over the same screen and main battle, so neither may start while the
    // other is in session. This also swallows a second press on the challenge button.
    if (p.sessionActive || mineDefence_.sessionActive) return;
    auto* root = Managers::GameManager::EnsureInstance();
    auto* stages = root ? root->StageManager() : nullptr;
    auto* battle = root ? root->AutoBattleManager() : nullptr;
    auto* play = root ? root->PlayMinigameController() : nullptr;
    // Checked before anything is saved or hidden, so giving up here leaves the main battle running
    // as it was.
    if (!stages || !battle || !play) {
        Engine::Debug::LogWarning(kWiringWarning);
        return;
    }
    // These four values must be read before the battle is stopped and auto run switched off below,
    // or the restore would bring back the stopped state.
    p.savedMainStage = stages->StageNumber();
    p.savedMainLevel = stages->Level();
    p.savedMainBattleWasRunning = battle->IsRunning();
    p.savedMainAutoRun = battle->AutoRun();
    // Set this early because RestoreMainBattleAfterPlay returns at once without it, and the
    // failure paths below rely on that method to undo everything.
    p.sessionActive = true;
    p.resultVisible = p.resultPassed = false;
    // No seconds count is ever -1, so the first timer refresh is sure to write its text.
    p.timerTextSeconds = -1;

    if (p.panel) p.panel->SetActive(false);
    // The map must be empty before the first layout pass, which records each object's state as it
    // was before the run.
    p.uiActiveStates.clear();
    ApplyPlayMinigameUiMode(true);

    battle->SetAutoRun(false);
    battle->StopBattle();

    // Each of the three backdrops is remembered separately, as the current biome may show only
    // some of them. A missing one is saved as false.
    p.savedMainEnvironmentWasActive = p.mainEnvironment && p.mainEnvironment->activeSelf();
    p.savedMainGroundFillWasActive = p.mainGroundFill && p.mainGroundFill->activeSelf();
    p.savedMainSpaceFillWasActive = p.mainSpaceFill && p.mainSpaceFill->gameObject()->activeSelf();
    for (GameObject* hidden : {p.mainEnvironment.get(), p.mainGroundFill.get(), ObjectOf(p.mainSpaceFill.get())})
        if (hidden) hidden->SetActive(false);
    if (p.outerBackground) p.outerBackground->SetActive(true);
    if (p.environment) p.environment->gameObject()->SetActive(true);

    p.controller = play;
    // Dropping any earlier connection first keeps a run from being reported twice.
    play->RunCompleted().Remove(p.runCompletedConnection);
    play->EnemyProgressChanged().Remove(p.enemyProgressConnection);
    // Connected before StartRun, so an event raised while the run is starting already reaches the
    // screen.
    p.runCompletedConnection =
        play->RunCompleted().Add([this](const Minigames::MinigameRunResultPtr& r) { OnPlayMinigameRunCompleted(r); });
    p.enemyProgressConnection =
        play->EnemyProgressChanged().Add([this](int destroyed, int required) {
            OnPlayMinigameEnemyProgressChanged(destroyed, required);
        });

    // By now the main battle is stopped and the screen is rearranged, so a refused start goes
    // through the full restore.
    if (!play->StartRun(false)) {
        RestoreMainBattleAfterPlay(true);
        return;
    }
    // The steps run in order and stop at the first that fails: a view, active stage data, the
    // enemies shown, then the combat on them. Only when all succeed does the method return here;
    // otherwise the player goes back to the main battle.
    auto* view = p.battleVisuals.get();
    if (view && play->ActiveStageData() && view->ShowPlayMinigameEnemies(*play->ActiveStageData(), p.environment.get()) &&
        view->StartPlayMinigameCombat(play->ActiveCombatResult(), play->TimeLimit()))
        return;
    Engine::Debug::LogWarning(kVisualsWarning);
    RestoreMainBattleAfterPlay(true);
}

// ---- the arena layout ------------------------------------------------------------------------

void UIManager::SetPlayMinigameUiObjectActive(GameObject* target, bool active, bool rememberState) {
    if (!target || target->IsDestroyed()) return;
    // The first recorded state wins. One pass may hide an object in the sweep and show it again a
    // few lines later, and a second record would store the hidden state as the original. The Ref
    // beside the raw key tells at restore time whether the object still exists.
    if (rememberState && !playMinigame_.uiActiveStates.count(target))
        playMinigame_.uiActiveStates[target] = {Engine::Ref<GameObject>(target), target->activeSelf()};
    if (target->activeSelf() != active) target->SetActive(active);
}

// Lays out the screen for either a fight or its result, depending on resultVisible and
// resultPassed, so both must be set before the call. rememberState is true only for the first pass
// of a session; later passes must not take the arena layout for the original one.
void UIManager::ApplyPlayMinigameUiMode(bool rememberState) {
    auto& p = playMinigame_;
    GameObject* resultPanel = p.resultVisible ? (p.resultPassed ? p.completePanel.get() : p.failedPanel.get()) : nullptr;
    // Objects the sweep below leaves alone, so they are not switched off and on again in each
    // pass. During a fight resultPanel is null and both result panels are swept away.
    std::vector<GameObject*> kept{p.panelRoot.get(),  p.topCurrencyBar.get(), p.enemyProgressBar.get(),
                                  p.timerBar.get(),   p.adsPlace.get(),       resultPanel,
                                  ObjectOf(p.exitButton.get())};
    HideSafeAreaChildrenExcept(kept, [&](GameObject* child) { SetPlayMinigameUiObjectActive(child, false, rememberState); });
    ShowOnlyMoneyBalance([&](GameObject* go, bool active) { SetPlayMinigameUiObjectActive(go, active, rememberState); });
    const bool fighting = !p.resultVisible;
    SetPlayMinigameUiObjectActive(p.enemyProgressBar.get(), fighting, rememberState);
    SetPlayMinigameUiObjectActive(p.timerBar.get(), fighting, rememberState);
    SetPlayMinigameUiObjectActive(ObjectOf(p.exitButton.get()), fighting, rememberState);
    SetPlayMinigameUiObjectActive(p.freeJoystickUi.get(), fighting, rememberState);
    SetPlayMinigameUiObjectActive(ObjectOf(p.hintText.get()), fighting, rememberState);
    // Both panels are also set during the first pass, when they are still hidden. That records
    // them as inactive, and ExitPlayMinigameUiMode therefore closes whichever one is up at the
    // end.
    SetPlayMinigameUiObjectActive(p.completePanel.get(), p.resultVisible && p.resultPassed, rememberState);
    SetPlayMinigameUiObjectActive(p.failedPanel.get(), p.resultVisible && !p.resultPassed, rememberState);
    // The ad place stays in the arena unless the player has removed banner ads.
    SetPlayMinigameUiObjectActive(p.adsPlace.get(), !AdsManager::BannerAndInterstitialAdsRemoved(), rememberState);
    // When the buttons have a common holder, hiding the holder is enough and the two entries
    // become null. Without one, the play and ship defence buttons are hidden one by one.
    for (GameObject* hidden : {p.autoBattleUi.get(), p.movementJoystickUi.get(), p.quickUpgradeRowUi.get(),
                               p.minigameButtons.get(), p.minigameButtons ? nullptr : ObjectOf(p.openButton.get()),
                               p.minigameButtons ? nullptr : ObjectOf(mineDefence_.startButton.get())})
        SetPlayMinigameUiObjectActive(hidden, false, rememberState);
    // Switched on whatever their earlier state; one that was hidden before the run has that
    // recorded and is hidden again afterwards.
    for (const auto& b : {battlePowerUpgradeButton, battleSpeedUpgradeButton, battleMoneyUpgradeButton})
        SetPlayMinigameUiObjectActive(ObjectOf(b.get()), true, rememberState);
}

// Leaves the money display as the only active child of the currency bar. The setter comes from the
// caller, which thereby decides whether earlier states are recorded.
void UIManager::ShowOnlyMoneyBalance(const std::function<void(GameObject*, bool)>& setActive) {
    auto& p = playMinigame_;
    if (auto* bar = p.topCurrencyBar.get()) {
        setActive(bar, true);
        for (int i = 0; i < bar->transform()->childCount(); ++i) {
            GameObject* child = bar->transform()->GetChild(i)->gameObject();
            setActive(child, child == p.moneyCurrency.get());
        }
    }
    // Needed for a money display that was found without a bar, which the loop above never reaches.
    setActive(p.moneyCurrency.get(), true);
}

// Reapplies the layout when something else has switched objects back on. Repeating it is cheap,
// since an object already in the right state is not touched.
void UIManager::MaintainPlayMinigameUiMode() { ApplyPlayMinigameUiMode(false); }

void UIManager::ExitPlayMinigameUiMode() {
    // Puts back the recorded states and forgets them, so a second call changes nothing. Objects
    // destroyed during the run come back as null and are skipped.
    for (auto& [key, entry] : playMinigame_.uiActiveStates) {
        (void)key;
        if (auto* go = entry.first.get(); go && go->activeSelf() != entry.second) go->SetActive(entry.second);
    }
    playMinigame_.uiActiveStates.clear();
}

void UIManager::RefreshPlayMinigameTimerFill() {
    auto& p = playMinigame_;
    auto* play = p.controller.get();
    if (!p.timerFill || !play) return;
    // The lower bound keeps the division below from dividing by zero. With a limit of 60 and a
    // timer at 45, 15 s are left and the bar stands at 0.25.
    const double limit = std::max(0.001, play->TimeLimit());
    const double left = std::max(0.0, limit - play->Timer());
    p.timerFill->fillAmount = static_cast<float>(std::clamp(left / limit, 0.0, 1.0));
    // With 14.2 s left the text reads 15s. The cap of 1e6 keeps the conversion to int in range for
    // a very long limit.
    if (auto* text = p.timerText.get()) {
        // Whole seconds, rounded up, so the count reads 0 only when the time is out.
        const int seconds = static_cast<int>(std::ceil(std::min(left, 1e6)));
        // The text is rewritten only when the whole second changes, not on each refresh.
        if (seconds != p.timerTextSeconds) {
            p.timerTextSeconds = seconds;
            text->SetText(std::to_string(seconds) + "s");
        }
    }
    // The steering hint stays a few seconds, then fades so it never hides the fight.
    if (auto* hint = p.hintText.get()) {
        // The alpha is 5 minus the elapsed seconds, held between 0 and 1: at 3 s it is 1, at 4.5 s
        // it is 0.5, and from 5 s on it is 0.
        const float alpha = std::clamp(static_cast<float>(kHintFadeEndSeconds - play->Timer()), 0.f, 1.f);
        if (hint->color().a != alpha) hint->SetColor(hint->color().WithAlpha(alpha));
    }
}

void UIManager::OnPlayMinigameEnemyProgressChanged(int destroyed, int required) {
    // 3 of 12 destroyed gives 0.25. The cast avoids integer division, which would hold the bar at
    // 0 until the last enemy, and a required count of 0 leaves it empty.
    if (auto* fill = playMinigame_.enemyProgressFill.get())
        fill->fillAmount = required > 0 ? Engine::Mathf::Clamp01(static_cast<float>(destroyed) / required) : 0.f;
}

// ---- the end of a run ------------------------------------------------------------------------

void UIManager::OnPlayMinigameRunCompleted(const Minigames::MinigameRunResultPtr& result) {
    // Shows the result but does not end the session: the main battle stays stopped and the saved
    // state stays in place until the player returns from the panel. A null result counts as a
    // failed run.
    auto& p = playMinigame_;
    SaveNow();
    if (auto* view = p.battleVisuals.get()) view->StopPlayMinigameCombat();
    p.resultVisible = true;
    p.resultPassed = result && result->Passed;
    UIButtonSoundController::PlayBattleResultSound(p.resultPassed);
    // Called with false because the states recorded at the start are the ones to restore. The two
    // result flags above decide which panel it shows.
    ApplyPlayMinigameUiMode(false);
    if (GameObject* up = p.resultPassed ? p.completePanel.get() : p.failedPanel.get()) up->transform()->SetAsLastSibling();
    UpdateGameplayPanelAudioState();
}

// ---- the fourfold reward ---------------------------------------------------------------------

void UIManager::OnPlayMinigameRewardedButtonPressed() {
    auto& p = playMinigame_;
    // The offer holds only while a won result is on screen, and one request at a time. A press
    // during a pending ad is ignored.
    if (!p.sessionActive || !p.resultVisible || !p.resultPassed || p.rewardedAdPending) return;
    AdsManager* ads = AdsManager::instance ? AdsManager::instance : GameObject::FindObjectOfType<AdsManager>(true);
    // Left before any state changes, so the button stays usable and the player can try again once
    // an ad has loaded.
    if (!ads || !ads->admobRewarded || !ads->admobRewarded->adisLoaded) {
        Engine::Debug::LogWarning(kAdNotReadyWarning);
        return;
    }
    p.rewardedAdPending = true;
    if (auto* b = p.rewardedButton.get()) b->SetInteractable(false);
    auto* play = p.controller.get();
    const auto last = play ? play->LastResult() : nullptr;
    // Three further times the run's reward, which with the reward itself makes four: a reward of
    // 40 adds 120. A negative reward counts as 0, and without a last result the fallback applies.
    const double amount = last ? 3 * std::max(0.0, last->RewardAmount) : kFallbackAdBonus;
    // Callbacks keep this number and compare it with the current one. A newer request, or leaving
    // the arena, raises the counter and makes answers to the old request void.
    const int request = ++p.rewardedAdRequest;
    // Shared between the two callbacks, which are separate copies of answer; a plain captured bool
    // would let each of them act once.
    auto handled = std::make_shared<bool>(false);
    // The ad may outlast this screen, so the callbacks hold a Ref and check it instead of
    // capturing this.
    const Engine::Ref<UIManager> self(this);
    // The reward and the not-available answer act at most once between them. An ad closed without
    // a reward ends the request at its end of presentation, so the button never stays disabled; a
    // reward the network reports after the close is still granted while the win panel is up.
    const auto answer = [self, request, handled](bool earned) {
        auto* ui = self.get();
        if (!ui || *handled || request != ui->playMinigame_.rewardedAdRequest) return;
        *handled = true;
        ui->CompletePlayMinigameRewardedAd(earned);
    };
    if (auto* source = ads->admobRewarded.get()) {
        // The handler has to remove its own connection, which exists only after Add has returned.
        // The shared pointer lets the handler read the value assigned afterwards.
        auto connection = std::make_shared<Engine::Connection>();
        const Engine::Ref<AdmobRewarded> sourceRef(source);
        *connection = source->PresentationEnded.Add([self, request, connection, sourceRef] {
            if (auto* s = sourceRef.get()) s->PresentationEnded.Remove(*connection);
            auto* ui = self.get();
            // Does nothing if an answer has already cleared the pending flag. It leaves both
            // handled and the request number as they are, which is what lets a reward reported
            // after the close still get through.
            if (!ui || request != ui->playMinigame_.rewardedAdRequest || !ui->playMinigame_.rewardedAdPending) return;
            ui->playMinigame_.rewardedAdPending = false;
            if (auto* b = ui->playMinigame_.rewardedButton.get()) b->SetInteractable(true);
        });
    }
    ads->_ShowRewardedAd([answer] { answer(true); }, [answer] { answer(false); }, "play_minigame_reward", "diamonds",
                         amount);
}

void UIManager::CompletePlayMinigameRewardedAd(bool earnedReward) {
    auto& p = playMinigame_;
    // Cleared before the checks below, so an ad that earned nothing also gives the button back.
    p.rewardedAdPending = false;
    if (auto* b = p.rewardedButton.get()) b->SetInteractable(true);
    auto* root = gameManager_ ? gameManager_.get() : Managers::GameManager::Instance();
    // The conditions are tested again because the player may have left the result panel while the
    // ad was up; the reward is then not paid.
    if (!earnedReward || !p.sessionActive || !p.resultVisible || !p.resultPassed || !root) return;
    auto* play = p.controller.get();
    const auto last = play ? play->LastResult() : nullptr;
    // Worked out anew with the same formula as at the press, where the amount is passed to the ad
    // call. Change both together, or the two amounts differ.
    const double amount = last ? 3 * std::max(0.0, last->RewardAmount) : kFallbackAdBonus;
    if (auto* wallet = root->CurrencyManager()) wallet->Add(Data::CurrencyType::Diamond, amount);
    GameAnalytics::EarnVirtualCurrency(Data::CurrencyType::Diamond, amount, "play minigame rewarded ad");
    // Saved after the diamonds are added and before the screen changes. Returning then ends the
    // session, so the same win cannot be paid a second time.
    SaveNow();
    ReturnFromPlayMinigameResult();
}

// ---- the ways back ---------------------------------------------------------------------------

void UIManager::ExitPlayMinigameChallenge() {
    // Needs only a running session, so the player can leave in the middle of a fight.
    if (!playMinigame_.sessionActive) return;
    SaveNow();
    RestoreMainBattleAfterPlay(true);
}

void UIManager::ReturnFromPlayMinigameResult() {
    // Also requires a visible result, so a stray call during the fight cannot end the run.
    if (!playMinigame_.sessionActive || !playMinigame_.resultVisible) return;
    SaveNow();
    RestoreMainBattleAfterPlay(true);
}

// The single way out of a session, used for leaving, for a finished run and for a failed start. It
// undoes StartPlayMinigameChallenge, and a second call returns at the session check.
void UIManager::RestoreMainBattleAfterPlay(bool restartBattle) {
    auto& p = playMinigame_;
    if (!p.sessionActive) return;
    if (auto* play = p.controller.get()) {
        // Disconnected before StopRun, so a completion raised by stopping cannot bring up a result
        // panel during the restore.
        play->RunCompleted().Remove(p.runCompletedConnection);
        play->EnemyProgressChanged().Remove(p.enemyProgressConnection);
        if (play->IsRunning()) play->StopRun();
    }
    p.runCompletedConnection = p.enemyProgressConnection = {};
    p.controller = nullptr;
    if (auto* view = p.battleVisuals.get()) view->ClearPlayMinigameEnemies();
    if (p.environment) p.environment->gameObject()->SetActive(false);
    if (p.outerBackground) p.outerBackground->SetActive(false);
    // Backdrops that were already hidden before the run stay hidden.
    if (p.mainEnvironment) p.mainEnvironment->SetActive(p.savedMainEnvironmentWasActive);
    if (p.mainGroundFill) p.mainGroundFill->SetActive(p.savedMainGroundFillWasActive);
    if (p.mainSpaceFill) p.mainSpaceFill->gameObject()->SetActive(p.savedMainSpaceFillWasActive);

    auto* root = gameManager_ ? gameManager_.get() : Managers::GameManager::Instance();
    auto* stages = root ? root->StageManager() : nullptr;
    auto* battle = root ? root->AutoBattleManager() : nullptr;
    // The saved stage and level go back before StartBattle, so the battle resumes where the player
    // left it and not on other progress.
    if (stages) stages->SetProgress(p.savedMainStage, p.savedMainLevel);
    if (battle) {
        battle->StopBattle();
        battle->SetAutoRun(p.savedMainAutoRun);
        // A battle that was stopped with auto run off stays stopped; if either had been on, it
        // starts again.
        if (restartBattle && (p.savedMainAutoRun || p.savedMainBattleWasRunning)) battle->StartBattle();
    }
    // Closes the arena bars and the result panel by restoring the recorded states.
    ExitPlayMinigameUiMode();
    p.resultVisible = p.rewardedAdPending = p.resultPassed = false;
    // Voids the answers of an ad still open, so a late reward cannot act on a later session.
    ++p.rewardedAdRequest;
    if (auto* b = p.rewardedButton.get()) b->SetInteractable(true);
    p.sessionActive = false;
    // Comes last, when the result panels are hidden again, so that battle sound suppressed by one
    // of them can return.
    UpdateGameplayPanelAudioState();
}

}  // namespace Quillfen::UI
