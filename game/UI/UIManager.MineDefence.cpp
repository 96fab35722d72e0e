// The ship-defence screen: the start panel, the session that suspends the main battle and hands
// the fight to the wave runtime and the battle view, the result panels, the tripled reward by
// rewarded ad, and every way back to the main battle exactly as it was.
#include <algorithm>
#include <cmath>

#include "engine/Core/Debug.h"
#include "engine/Core/Time.h"
#include "engine/Math/Mathf.h"
#include "engine/UI/Canvas.h"
#include "game/AdsKit/AdmobRewarded.h"
#include "game/AdsKit/AdsManager.h"
#include "game/Combat/AutoBattleManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/StageManager.h"
#include "game/Minigames/MineMinigameController.h"
#include "game/Minigames/MineShipDefenceRuntime.h"
#include "game/UI/BattleVisualsController.h"
#include "game/UI/UIButtonSoundController.h"
#include "game/UI/UIManager.h"
#include "engine/Text/NumberText.h"
#include "game/Utils/SaveSystem.h"

namespace Quillfen::UI {

using Engine::GameObject;

namespace {

constexpr const char* kStartPanelWarning =
    "Ship Defence needs the existing DefendMiniGameStartpanel, Challengebtn and crossbtn.";
constexpr const char* kStartWarning =
    "Ship Defence needs its existing panel, environment, spaceship, background and battle controllers.";
constexpr const char* kRuntimeFailedWarning =
    "Ship Defence lost a required battle visual. Returning safely without a completion reward.";
constexpr const char* kCompletePanelWarning =
    "Ship Defence needs the authored completion panel and Gotomaingameplaypanel Button. Returning safely.";
constexpr const char* kFailedPanelWarning =
    "Ship Defence needs the authored DefendMinigamePanelFailed and gotomaingameplay Button. Returning safely.";
constexpr const char* kAdNotReadyWarning =
    "Defend x3 reward ad is not ready. No bonus was granted; the normal reward is already saved.";
// Counted in unscaled time, so the rise takes this long whatever the time scale is.
constexpr float kInstructionRiseSeconds = 3.f;

// Accepts null so that it can wrap a name lookup directly: an object that was not found leaves a
// null field, which later code tests, instead of a crash during binding.
template <typename T>
T* ComponentOf(GameObject* go) {
    return go ? go->GetComponent<T>() : nullptr;
}

GameObject* ObjectOf(const Engine::Component* c) { return c ? c->gameObject() : nullptr; }

std::string WholeNumber(double value) { return Engine::NumberText::Format(value, "0"); }

// Does nothing when there is no save system instance.
void SaveNow() {
    if (auto* save = Utils::SaveSystem::Instance()) save->Save();
}

}  // namespace

GameObject* UIManager::MinigameCanvasRoot() const {
    // Climbs to the outermost canvas, because some minigame objects are looked up outside the safe
    // area. With no canvas the safe area root serves as the search root.
    auto* canvas = GetComponentInParent<Engine::Canvas>(true);
    canvas = canvas ? canvas->rootCanvas() : nullptr;
    return canvas ? canvas->gameObject() : SafeAreaSearchRoot();
}

bool UIManager::MinigameEntryAllowed() const {
    // Neither minigame may be in session, no overlay may be open and the tutorial must be
    // finished. It is asked both when the start panel opens and when the challenge starts, since
    // the answer can change in between.
    return !mineDefence_.sessionActive && !playMinigame_.sessionActive && !hasOpenOverlay_ &&
           GetTutorialStep() >= TutorialComplete;
}

// ---- binding ---------------------------------------------------------------------------------

void UIManager::ResolveMineDefenceEntry() {
    auto& m = mineDefence_;
    GameObject* safe = SafeAreaSearchRoot();
    GameObject* canvas = MinigameCanvasRoot();
    const auto under = [](GameObject* root, const char* name) { return FindChildByName(root, name); };
    // Looks in the safe area first and searches the whole canvas only if nothing was found there,
    // so a match in the safe area wins when the name occurs twice.
    const auto either = [&](const char* name) {
        GameObject* found = under(safe, name);
        return found ? found : under(canvas, name);
    };
    // Fields already bound are kept, so calling this again only fills the gaps. Parents come
    // before the children looked up beneath them, such as the start panel before its buttons.
    if (!m.startButton) m.startButton = ComponentOf<Engine::Button>(either("defendship"));
    if (!m.startPanel) m.startPanel = under(canvas, "DefendMiniGameStartpanel");
    GameObject* start = m.startPanel.get();
    if (!m.challengeButton) m.challengeButton = ComponentOf<Engine::Button>(under(start, "Challengebtn"));
    if (!m.closeButton) m.closeButton = ComponentOf<Engine::Button>(under(start, "crossbtn"));
    if (!m.previewStageText) m.previewStageText = ComponentOf<Engine::Text>(under(start, "stagenumber"));
    if (!m.previewRewardText) m.previewRewardText = ComponentOf<Engine::Text>(under(start, "diamondstext"));
    if (!m.failedPanel) m.failedPanel = under(canvas, "DefendMinigamePanelFailed");
    if (!m.failedReturnButton)
        m.failedReturnButton = ComponentOf<Engine::Button>(under(m.failedPanel.get(), "gotomaingameplay"));
    if (!m.completePanel) m.completePanel = under(canvas, "DefendMinigamePanelComplete");
    GameObject* complete = m.completePanel.get();
    if (!m.completeReturnButton)
        m.completeReturnButton = ComponentOf<Engine::Button>(under(complete, "Gotomaingameplaypanel"));
    if (!m.rewardedButton) m.rewardedButton = ComponentOf<Engine::Button>(under(complete, "rewardbutton"));
    if (!m.tripleRewardText)
        m.tripleRewardText = ComponentOf<Engine::Text>(under(complete, "rewardeddiamondsafterseevideo"));
    // This label is searched under the return button, so that button must be resolved first.
    if (!m.baseRewardText)
        m.baseRewardText = ComponentOf<Engine::Text>(under(ObjectOf(m.completeReturnButton.get()), "priceofpack (1)"));
    if (!m.exitButton) m.exitButton = ComponentOf<Engine::Button>(under(canvas, "exitbuttonFordefendmode"));
    if (!m.panel) m.panel = either("SecondMinigamePanel");
    if (!m.environment) m.environment = either("Secondminigameenv");
    if (!m.background) m.background = under(canvas, "Secondminigamebg");
    GameObject* hud = m.panel.get();
    if (!m.stageText) m.stageText = ComponentOf<Engine::Text>(under(hud, "stagenumber"));
    if (auto* instruction = ComponentOf<Engine::Text>(under(hud, "stagenumber (3)"));
        instruction && instruction != m.instructionText.get()) {
        // Unlike the other fields, the instruction is bound again when a different text turns up.
        // The old text has to be stopped and sent home before its saved home position is
        // overwritten.
        StopMineDefenceInstructionAnimation();
        m.instructionText = instruction;
        m.instructionHome = instruction->rectTransform()->anchoredPosition3D();
        m.instructionHomeCaptured = true;
        // Remembers whether the text was on in the layout, so stopping the animation can return it
        // to that state.
        m.instructionAuthoredActive = instruction->gameObject()->activeSelf();
    }
    // Both bars hold a child called "fillbr", so each search starts from its own bar; searching
    // from the panel could give the wrong fill.
    if (!m.enemyProgressFill)
        m.enemyProgressFill = ComponentOf<Engine::Image>(under(under(hud, "sliderfillbarenemybg"), "fillbr"));
    if (!m.shipHealthFill)
        m.shipHealthFill = ComponentOf<Engine::Image>(under(under(hud, "sliderhealthforspaceship"), "fillbr"));

    // Runs on each call, even if everything was bound before. During a session
    // MaintainMineDefenceUiMode turns the needed objects on again.
    for (GameObject* hidden : {m.startPanel.get(), m.failedPanel.get(), m.completePanel.get(), m.panel.get(),
                               m.environment.get(), m.background.get(), ObjectOf(m.exitButton.get())})
        if (hidden) hidden->SetActive(false);
}

void UIManager::AddMinigameAudioBlockingPanels() {
    AddGameplayAudioBlockingPanel(mineDefence_.startPanel.get());
    AddGameplayAudioBlockingPanel(mineDefence_.failedPanel.get());
    AddGameplayAudioBlockingPanel(mineDefence_.completePanel.get());
    AddGameplayAudioBlockingPanel(playMinigame_.panel.get());
    AddGameplayAudioBlockingPanel(playMinigame_.completePanel.get());
    AddGameplayAudioBlockingPanel(playMinigame_.failedPanel.get());
}

void UIManager::WireMinigameButtons() {
    auto& m = mineDefence_;
    BindButton(m.startButton.get(), [this] { OpenMineDefenceStartPanel(); });
    BindButton(m.challengeButton.get(), [this] { StartMineDefenceChallenge(); });
    BindButton(m.closeButton.get(), [this] { CloseMineDefenceStartPanel(); });
    BindButton(m.failedReturnButton.get(), [this] { ReturnFromMineDefenceFailure(); });
    BindButton(m.completeReturnButton.get(), [this] { ReturnFromMineDefenceSuccess(); });
    BindButton(m.rewardedButton.get(), [this] { OnMineDefenceRewardedButtonPressed(); });
    BindButton(m.exitButton.get(), [this] { ExitMineDefenceChallenge(); });
    WirePlayMinigameButtons();
}

void UIManager::UpdateMinigameScreens() {
    if (mineDefence_.sessionActive) {
        // False means that these repeated calls record nothing: the states to return to were taken
        // when the session began, before anything was hidden.
        MaintainMineDefenceUiMode(false);
        RefreshMineDefenceHud();
        UpdateMineDefenceInstructionAnimation();
    }
    if (playMinigame_.sessionActive) {
        RefreshPlayMinigameTimerFill();
        MaintainPlayMinigameUiMode();
    }
}

// ---- the start panel -------------------------------------------------------------------------

void UIManager::OpenMineDefenceStartPanel() {
    if (!MinigameEntryAllowed()) return;
    auto& m = mineDefence_;
    // All three are required before the panel is shown, as it would otherwise open with no way to
    // start or to leave.
    if (!m.startPanel || !m.challengeButton || !m.closeButton) {
        Engine::Debug::LogWarning(kStartPanelWarning);
        return;
    }
    auto* root = Managers::GameManager::EnsureInstance();
    auto* mine = root ? root->MineMinigameController() : nullptr;
    if (!mine || mine->IsRunning()) return;
    // The texts are filled in before the panel becomes visible, so it does not appear with the
    // values of an earlier stage.
    RefreshMineDefenceStartPreview(mine->CurrentStage());
    m.startPanel->SetActive(true);
    UpdateGameplayPanelAudioState();
}

void UIManager::RefreshMineDefenceStartPreview(int stage) {
    auto& m = mineDefence_;
    if (m.previewStageText) m.previewStageText->SetText("STAGE " + std::to_string(stage));
    if (m.previewRewardText)
        m.previewRewardText->SetText(WholeNumber(Minigames::MineMinigameController::GetCompletionDiamondsForStage(stage)));
}

void UIManager::CloseMineDefenceStartPanel() {
    // Closing changes no session state, because nothing is saved or suspended until the challenge
    // starts.
    if (mineDefence_.startPanel) mineDefence_.startPanel->SetActive(false);
    UpdateGameplayPanelAudioState();
}

// ---- starting --------------------------------------------------------------------------------

void UIManager::StartMineDefenceChallenge() {
    if (!MinigameEntryAllowed()) return;
    auto& m = mineDefence_;
    auto* root = Managers::GameManager::EnsureInstance();
    auto* stages = root ? root->StageManager() : nullptr;
    auto* battle = root ? root->AutoBattleManager() : nullptr;
    auto* mine = root ? root->MineMinigameController() : nullptr;
    // The battle view is held in the other minigame's state and shared by both modes.
    auto* view = playMinigame_.battleVisuals.get();
    GameObject* ship = FindChildByName(m.environment.get(), "spaceship");
    // Everything needed is checked before the first change, so a refusal here only logs and leaves
    // the main battle running.
    if (!stages || !battle || !mine || mine->IsRunning() || !view || !m.panel || !m.environment || !m.background ||
        !ship) {
        Engine::Debug::LogWarning(kStartWarning);
        return;
    }
    if (m.startPanel) m.startPanel->SetActive(false);
    // Clears the outcome of an earlier session; a leftover flag would make the completion handler
    // ignore this run.
    m.failureVisible = m.completeVisible = false;
    m.completedResult = nullptr;
    m.rewardedAdEarned = false;
    if (m.failedPanel) m.failedPanel->SetActive(false);
    if (m.completePanel) m.completePanel->SetActive(false);

    // Stage, level, running state and auto-run must be read before the battle is stopped below,
    // because that overwrites them. RestoreMainBattleAfterMineDefence puts them back.
    m.savedMainStage = stages->StageNumber();
    m.savedMainLevel = stages->Level();
    m.savedMainWasRunning = battle->IsRunning();
    m.savedMainAutoRun = battle->AutoRun();
    // Set before the run starts, since the completion handler and the restore method both return
    // at once without a session. Any failure further down can then be undone by the same restore.
    m.sessionActive = true;
    m.activeStates.clear();
    m.controller = mine;
    // The old connection is removed first, so a completed run reaches the handler once.
    mine->RunCompleted().Remove(m.runCompletedConnection);
    m.runCompletedConnection =
        mine->RunCompleted().Add([this](const Minigames::MinigameRunResultPtr& r) { OnMineDefenceRunCompleted(r); });

    m.inputBackground = m.panel->GetComponent<Engine::Image>();
    if (m.inputBackground) {
        m.savedRaycastTarget = m.inputBackground->raycastTarget;
        // The panel's image stops catching raycasts during the session, so it does not block input
        // beneath it. The earlier value is saved for the way back.
        m.inputBackground->raycastTarget = false;
    }

    battle->SetAutoRun(false);
    battle->StopBattle();
    view->BeginMineDefencePresentation();
    // The one call that records states, made while the main screen is still as the player left it.
    // The run has not started, so the exit button stays off until a later update finds the
    // controller running.
    MaintainMineDefenceUiMode(true);

    bool started = false;
    if (mine->StartRun(false)) {
        auto* runtime = GetComponent<Minigames::MineShipDefenceRuntime>();
        // The runtime component is added the first time and reused in later sessions.
        if (!runtime) runtime = gameObject()->AddComponent<Minigames::MineShipDefenceRuntime>();
        m.runtime = runtime;
        runtime->RuntimeFailed().Remove(m.runtimeFailedConnection);
        m.runtimeFailedConnection = runtime->RuntimeFailed().Add([this] { OnMineDefenceRuntimeFailed(); });
        GameObject* hud = m.panel.get();
        const auto rectOf = [](GameObject* go) {
            return go ? static_cast<Engine::RectTransform*>(go->GetComponent<Engine::RectTransform>()) : nullptr;
        };
        std::vector<Engine::RectTransform*> top{rectOf(FindChildByName(hud, "bgtimer")),
                                                rectOf(FindChildByName(hud, "sliderfillbarenemybg"))};
        std::vector<Engine::RectTransform*> bottom;
        for (const auto& b : {battlePowerUpgradeButton, battleSpeedUpgradeButton, battleMoneyUpgradeButton})
            bottom.push_back(b ? static_cast<Engine::RectTransform*>(b->transform()) : nullptr);
        // The effects layer is looked for in the battle panel, then in the safe area, then in the
        // whole canvas, and the first match is used.
        GameObject* fx = FindChildByName(battlePanel.get(), "Projectile FX Layer");
        if (!fx) fx = FindChildByName(SafeAreaSearchRoot(), "Projectile FX Layer");
        if (!fx) fx = FindChildByName(MinigameCanvasRoot(), "Projectile FX Layer");
        auto* canvas = GetComponentInParent<Engine::Canvas>(true);
        canvas = canvas ? canvas->rootCanvas() : nullptr;
        auto* templateImage = ComponentOf<Engine::Image>(FindChildByName(m.environment.get(), "enemy1"));
        // The view starts only if the runtime accepted its inputs. If either fails, started stays
        // false.
        if (runtime->Begin(mine, templateImage, rectOf(ship), canvas ? canvas->rectTransform() : nullptr,
                           safeAreaRoot.get(), top, bottom, rectOf(fx), m.environment->GetComponent<Engine::Image>()) &&
            view->StartMineDefenceCombat(runtime)) {
            started = true;
            RefreshMineDefenceHud();
            StartMineDefenceInstructionAnimation();
        }
    }
    // A partly started session goes back the same way as a finished one. If a callback has already
    // ended the session, this call returns at once.
    if (!started) RestoreMainBattleAfterMineDefence(true);
}

// ---- the session's layout --------------------------------------------------------------------

void UIManager::SetMineDefenceObjectActive(GameObject* target, bool active, bool rememberState) {
    if (!target || target->IsDestroyed()) return;
    // Only the first state is kept. A child that was on is recorded as on and then hidden;
    // recording it again would store off, and it would not come back after the session.
    if (rememberState && !mineDefence_.activeStates.count(target))
        mineDefence_.activeStates[target] = {Engine::Ref<GameObject>(target), target->activeSelf()};
    // Skips objects already in the wanted state, as this runs for the same objects on each update.
    if (target->activeSelf() != active) target->SetActive(active);
}

void UIManager::MaintainMineDefenceUiMode(bool rememberState) {
    auto& m = mineDefence_;
    auto& p = playMinigame_;
    auto* mine = m.controller.get();
    // Either result panel ends the need for movement, so the joystick is turned off while one is
    // shown.
    const bool resultUp = m.failureVisible || m.completeVisible;
    std::vector<GameObject*> kept{p.panelRoot.get(),   m.panel.get(),      p.adsPlace.get(),
                                  m.environment.get(), m.background.get(), ObjectOf(m.exitButton.get()),
                                  p.topCurrencyBar.get()};
    // A result panel is spared only while its flag is set; otherwise it is hidden with the rest.
    if (m.failureVisible) kept.push_back(m.failedPanel.get());
    if (m.completeVisible) kept.push_back(m.completePanel.get());
    HideSafeAreaChildrenExcept(kept, [&](GameObject* child) { SetMineDefenceObjectActive(child, false, rememberState); });
    // These are turned off one by one, as the sweep above covers only direct children of the safe
    // area. When the minigame buttons have a shared container, hiding that is enough; without it,
    // both entry buttons are hidden separately.
    for (GameObject* hidden : {p.mainEnvironment.get(), p.mainGroundFill.get(), ObjectOf(p.mainSpaceFill.get()),
                               p.outerBackground.get(), ObjectOf(p.environment.get()), p.autoBattleUi.get(),
                               p.movementJoystickUi.get(), p.quickUpgradeRowUi.get(), p.minigameButtons.get(),
                               p.minigameButtons ? nullptr : ObjectOf(m.startButton.get()),
                               p.minigameButtons ? nullptr : ObjectOf(p.openButton.get())})
        SetMineDefenceObjectActive(hidden, false, rememberState);
    ShowOnlyMoneyBalance([&](GameObject* go, bool active) { SetMineDefenceObjectActive(go, active, rememberState); });
    SetMineDefenceObjectActive(p.freeJoystickUi.get(), !resultUp, rememberState);
    SetMineDefenceObjectActive(m.panel.get(), true, rememberState);
    SetMineDefenceObjectActive(m.environment.get(), true, rememberState);
    SetMineDefenceObjectActive(m.background.get(), true, rememberState);
    SetMineDefenceObjectActive(m.failedPanel.get(), m.failureVisible, rememberState);
    SetMineDefenceObjectActive(m.completePanel.get(), m.completeVisible, rememberState);
    // The exit button follows the run itself, so it disappears when the run stops, even though the
    // session lasts until the player returns.
    SetMineDefenceObjectActive(ObjectOf(m.exitButton.get()), mine && mine->IsRunning(), rememberState);
}

void UIManager::HideSafeAreaChildrenExcept(const std::vector<GameObject*>& kept,
                                           const std::function<void(GameObject*)>& hide) {
    Engine::Transform* safe = SafeAreaSearchRoot()->transform();
    for (int i = 0; i < safe->childCount(); ++i) {
        GameObject* child = safe->GetChild(i)->gameObject();
        // A direct child stays when it is, or holds, one of the kept objects.
        const bool keep = std::any_of(kept.begin(), kept.end(), [&](GameObject* k) {
            // Climbs from the kept object towards the root. A kept button inside a group under the
            // safe area therefore keeps the whole group; null entries keep nothing.
            for (Engine::Transform* t = k ? k->transform() : nullptr; t; t = t->parent())
                if (t == child->transform()) return true;
            return false;
        });
        if (!keep) hide(child);
    }
}

void UIManager::RefreshMineDefenceHud() {
    auto& m = mineDefence_;
    auto* mine = m.controller.get();
    if (!mine) return;
    // A won run has already moved the controller on; the panel's backdrop keeps the stage fought.
    const auto& won = m.completedResult;
    // With stage 5 won and the controller already on 6, the panel's backdrop still says 5. A
    // result without a positive stage number falls back to the controller's stage.
    const int stage = m.completeVisible && won && won->StageNumber > 0 ? won->StageNumber : mine->CurrentStage();
    if (m.stageText) m.stageText->SetText("Stage " + std::to_string(stage));
    // With 3 of 12 enemies destroyed the fill is 0.25. More kills than required are held at 1, and
    // a requirement of zero gives an empty bar instead of a division by zero.
    if (m.enemyProgressFill)
        m.enemyProgressFill->fillAmount =
            mine->EnemiesRequired() > 0
                ? Engine::Mathf::Clamp01(static_cast<float>(mine->EnemiesDestroyed()) / mine->EnemiesRequired())
                : 0.f;
    // Health below zero is held at an empty bar, and a maximum of zero is not divided by.
    if (m.shipHealthFill)
        m.shipHealthFill->fillAmount =
            mine->ShipMaxHealth() > 0
                ? Engine::Mathf::Clamp01(static_cast<float>(mine->ShipHealth() / mine->ShipMaxHealth()))
                : 0.f;
}

// ---- the rising instruction ------------------------------------------------------------------

void UIManager::StartMineDefenceInstructionAnimation() {
    auto& m = mineDefence_;
    auto* text = m.instructionText.get();
    if (!text || !m.instructionHomeCaptured || !m.panel) return;
    // Stopping an earlier rise puts the text home but may also turn it off, so it is switched on
    // again below.
    StopMineDefenceInstructionAnimation();
    auto* rect = text->rectTransform();
    rect->SetAnchoredPosition3D(m.instructionHome);
    text->gameObject()->SetActive(true);
    // The panel and the text have only just been activated. The layout must be brought up to date
    // before their rects and positions are read.
    Engine::Canvas::ForceUpdateCanvases();
    auto* panelRect = static_cast<Engine::RectTransform*>(m.panel->transform());
    const Engine::Rect r = panelRect->rect();
    // The target is the middle of the panel at three quarters of its height. With y at -400 and a
    // height of 800 this is -400 + 600 = 200 in the panel's own space.
    const Engine::Vector3 world = panelRect->TransformPoint({r.x + r.width * 0.5f, r.y + r.height * 0.75f, 0});
    auto* parent = rect->parent();
    // The point goes through world space into the space of the text's parent, because
    // localPosition is measured there.
    const float pointY = parent ? parent->InverseTransformPoint(world).y : world.y;
    // Only the upward distance counts. From -100 to 200 the text rises by 300; if it already
    // stands above the point, the distance is 0 and it stays in place.
    m.instructionDestination = m.instructionHome + Engine::Vector3(0, std::max(0.f, pointY - rect->localPosition().y), 0);
    m.instructionElapsed = 0;
    m.instructionAnimating = true;
}

void UIManager::UpdateMineDefenceInstructionAnimation() {
    auto& m = mineDefence_;
    auto* text = m.instructionText.get();
    if (!m.instructionAnimating || !text) return;
    // Capped at the full length, so one long frame cannot carry the text past its destination.
    m.instructionElapsed =
        std::min(kInstructionRiseSeconds, m.instructionElapsed + static_cast<float>(Engine::Time::unscaledDeltaTime));
    const float t = m.instructionElapsed / kInstructionRiseSeconds;
    // Eases in and out. After 0.75 of 3 seconds t is 0.25 and the text has covered about 0.16 of
    // the way; at half time it has covered exactly half.
    const float eased = t * t * (3.f - 2.f * t);
    text->rectTransform()->SetAnchoredPosition3D(m.instructionHome + (m.instructionDestination - m.instructionHome) * eased);
    if (m.instructionElapsed >= kInstructionRiseSeconds) {
        m.instructionAnimating = false;
        // A finished rise hides the text and puts it back home unseen, ready for the next start.
        text->gameObject()->SetActive(false);
        text->rectTransform()->SetAnchoredPosition3D(m.instructionHome);
    }
}

void UIManager::StopMineDefenceInstructionAnimation() {
    auto& m = mineDefence_;
    m.instructionAnimating = false;
    m.instructionElapsed = 0;
    auto* text = m.instructionText.get();
    // Without a captured home there is no position to return to, so only the flags are cleared.
    if (!text || !m.instructionHomeCaptured) return;
    text->rectTransform()->SetAnchoredPosition3D(m.instructionHome);
    if (text->gameObject()->activeSelf() != m.instructionAuthoredActive)
        text->gameObject()->SetActive(m.instructionAuthoredActive);
}

// ---- the end of a run ------------------------------------------------------------------------

void UIManager::OnMineDefenceRunCompleted(const Minigames::MinigameRunResultPtr& result) {
    auto& m = mineDefence_;
    // Ignores a result that arrives outside a session, while a result panel is already up, or from
    // another minigame mode, so a run is settled once.
    if (!m.sessionActive || m.failureVisible || m.completeVisible || !result ||
        result->Mode != Minigames::MinigameMode::Mine)
        return;
    auto* view = playMinigame_.battleVisuals.get();
    auto* mine = m.controller.get();
    if (!result->Passed) {
        if (view) view->FreezeMineDefenceCombatForShipDestruction();
        // Refreshed after the freeze, so the bars show the final numbers while the ship is
        // destroyed.
        RefreshMineDefenceHud();
        auto* runtime = m.runtime.get();
        // The destruction scene plays only when the ship really ran out of health. If it starts,
        // the failure panel waits for its callback; if it cannot start, the panel is shown
        // straight away.
        if (mine && mine->ShipHealth() <= 0 && runtime &&
            runtime->TryPlayShipDestruction(result, [this] { OnMineDefenceShipDestructionFinished(); }))
            return;
        ShowMineDefenceFailurePanel();
        return;
    }
    UIButtonSoundController::PlayBattleResultSound(true);
    StopMineDefenceInstructionAnimation();
    if (view) view->FreezeMineDefenceCombatForShipDestruction();
    // The stage's art stays behind the result panel; the way back restores it.
    if (auto* runtime = m.runtime.get()) runtime->End(true);
    // Without the panel or its button the player could not leave the result screen, so the main
    // battle is restored at once.
    if (!m.completePanel || !m.completeReturnButton) {
        Engine::Debug::LogWarning(kCompletePanelWarning);
        RestoreMainBattleAfterMineDefence(true);
        return;
    }
    m.completedResult = result;
    m.completeVisible = true;
    // A negative reward is shown as 0. A reward of 20 shows 20 on the normal button and 60 as the
    // tripled amount.
    const double base = std::max(0.0, result->RewardAmount);
    if (m.baseRewardText) m.baseRewardText->SetText(WholeNumber(base));
    if (m.tripleRewardText) m.tripleRewardText->SetText(WholeNumber(base * 3));
    SetMineDefenceRewardButtonsInteractable(true);
    MaintainMineDefenceUiMode(false);
    UpdateGameplayPanelAudioState();
}

void UIManager::OnMineDefenceShipDestructionFinished() {
    // The session may have been left while the scene was playing, and then no panel may appear
    // over the main battle.
    if (mineDefence_.sessionActive) ShowMineDefenceFailurePanel();
}

void UIManager::ShowMineDefenceFailurePanel() {
    auto& m = mineDefence_;
    // A repeated call stops here, so the sound and the shutdown of the runtime do not happen
    // twice.
    if (!m.sessionActive || m.failureVisible) return;
    StopMineDefenceInstructionAnimation();
    if (auto* view = playMinigame_.battleVisuals.get()) view->FreezeMineDefenceCombatForShipDestruction();
    if (auto* runtime = m.runtime.get()) runtime->End(true);
    UIButtonSoundController::PlayBattleResultSound(false);
    if (!m.failedPanel || !m.failedReturnButton) {
        Engine::Debug::LogWarning(kFailedPanelWarning);
        // As after a win, a missing panel or button leads directly back to the main battle.
        RestoreMainBattleAfterMineDefence(true);
        return;
    }
    m.failureVisible = true;
    MaintainMineDefenceUiMode(false);
    UpdateGameplayPanelAudioState();
}

void UIManager::OnMineDefenceRuntimeFailed() {
    Engine::Debug::LogWarning(kRuntimeFailedWarning);
    RestoreMainBattleAfterMineDefence(true);
}

// ---- the tripled reward ----------------------------------------------------------------------

void UIManager::SetMineDefenceRewardButtonsInteractable(bool interactable) {
    // Both buttons are switched together, so the player cannot leave by the return button while an
    // ad is pending.
    if (auto* b = mineDefence_.rewardedButton.get()) b->SetInteractable(interactable);
    if (auto* b = mineDefence_.completeReturnButton.get()) b->SetInteractable(interactable);
}

void UIManager::OnMineDefenceRewardedButtonPressed() {
    auto& m = mineDefence_;
    auto* mine = m.controller.get();
    // One ad at a time and one bonus for each result. The negated comparison refuses a reward of
    // zero or less and also one that is not a number.
    if (!m.sessionActive || !m.completeVisible || m.rewardedAdPending || m.rewardedAdEarned || !mine ||
        !m.completedResult || !(m.completedResult->RewardAmount > 0))
        return;
    AdsManager* ads = AdsManager::instance ? AdsManager::instance : GameObject::FindObjectOfType<AdsManager>(true);
    if (!ads || !ads->CanShowRewardedAdNow()) {
        Engine::Debug::LogWarning(kAdNotReadyWarning);
        return;
    }
    // Each request gets a new number, and so does the end of a session. Callbacks carry their own
    // number and do nothing once it is out of date.
    const int request = ++m.rewardedAdRequest;
    // Shared by the reward and failure callbacks, so whichever takes effect first shuts out the
    // other.
    auto handled = std::make_shared<bool>(false);
    const Minigames::MinigameRunResultPtr result = m.completedResult;
    const Engine::Ref<Minigames::MineMinigameController> controller(mine);
    const Engine::Ref<UIManager> self(this);
    // Set before the ad is requested, because the callbacks read it and may run before that call
    // returns.
    m.rewardedAdPending = true;
    SetMineDefenceRewardButtonsInteractable(false);
    m.rewardedAdSource = ads->admobRewarded;
    // The end of the ad and the reward can come in either order. If the reward is first, this
    // handler returns to the main battle; if the end is first, nothing is earned yet and the
    // reward callback returns instead.
    if (auto* source = m.rewardedAdSource.get())
        m.rewardedAdEndConnection = source->PresentationEnded.Add([self, request] {
            auto* ui = self.get();
            if (!ui || request != ui->mineDefence_.rewardedAdRequest) return;
            ui->FinishMineDefenceRewardedAd();
            if (ui->mineDefence_.rewardedAdEarned) ui->ReturnFromMineDefenceSuccess();
        });
    // The ad pays only the extra part. For a reward of 20 this is 40, which together with the
    // normal 20 makes the 60 on the button.
    const double amount = result->RewardAmount * 2;
    ads->_ShowRewardedAd(
        [self, request, handled, result, controller] {
            auto* ui = self.get();
            if (!ui || *handled || request != ui->mineDefence_.rewardedAdRequest) return;
            auto& s = ui->mineDefence_;
            // The bonus belongs to one result: the same session screen, controller and result
            // object must still be current, otherwise nothing is claimed.
            if (!s.sessionActive || !s.completeVisible || !controller || controller.get() != s.controller.get() ||
                result != s.completedResult)
                return;
            *handled = true;
            // The controller decides whether the bonus is granted. If it refuses, the result panel
            // stays and the player can still leave normally.
            s.rewardedAdEarned = controller->TryClaimCompletionAdBonus(result);
            // While the ad is still pending, ReturnFromMineDefenceSuccess would refuse to run, so
            // the return is left to the handler for the end of the ad.
            if (!s.rewardedAdPending && s.rewardedAdEarned) ui->ReturnFromMineDefenceSuccess();
        },
        [self, request, handled] {
            auto* ui = self.get();
            if (!ui || *handled || request != ui->mineDefence_.rewardedAdRequest) return;
            *handled = true;
            // Ends the pending state and enables both buttons, so the player can try again or
            // leave with the normal reward.
            ui->FinishMineDefenceRewardedAd();
        },
        "defend_minigame_reward", "diamonds", amount);
}

void UIManager::FinishMineDefenceRewardedAd() {
    auto& m = mineDefence_;
    // Also called by the restore method when no ad was requested, so the source may be null. The
    // earned flag is left alone, because the caller reads it after this.
    if (auto* source = m.rewardedAdSource.get()) source->PresentationEnded.Remove(m.rewardedAdEndConnection);
    m.rewardedAdEndConnection = {};
    m.rewardedAdSource = nullptr;
    m.rewardedAdPending = false;
    SetMineDefenceRewardButtonsInteractable(true);
}

// ---- the ways back ---------------------------------------------------------------------------

void UIManager::ExitMineDefenceChallenge() {
    auto* mine = mineDefence_.controller.get();
    // Leaving early is possible only during a run; once it has ended, the result panels have their
    // own return buttons.
    if (!mineDefence_.sessionActive || !mine || !mine->IsRunning()) return;
    SaveNow();
    RestoreMainBattleAfterMineDefence(true);
}

void UIManager::ReturnFromMineDefenceSuccess() {
    auto& m = mineDefence_;
    // Waits until no ad is pending, so the session is not torn down while a bonus can still arrive
    // for it.
    if (!m.sessionActive || !m.completeVisible || m.rewardedAdPending) return;
    SaveNow();
    RestoreMainBattleAfterMineDefence(true);
}

void UIManager::ReturnFromMineDefenceFailure() {
    if (!mineDefence_.sessionActive || !mineDefence_.failureVisible) return;
    SaveNow();
    RestoreMainBattleAfterMineDefence(true);
}

void UIManager::RestoreMainBattleAfterMineDefence(bool restartBattle) {
    auto& m = mineDefence_;
    // Several paths lead here, and some can follow one another. Only the first does the work; a
    // second would put back saved values that no longer apply.
    if (!m.sessionActive) return;
    StopMineDefenceInstructionAnimation();
    // Cleared before the run is stopped below, so a completion reported by that stop is not taken
    // for a result.
    m.sessionActive = false;
    m.failureVisible = m.completeVisible = false;
    m.completedResult = nullptr;
    // Makes any outstanding ad callback out of date before the ad state is cleared, so it cannot
    // act on a later session.
    ++m.rewardedAdRequest;
    FinishMineDefenceRewardedAd();
    m.rewardedAdEarned = false;

    if (auto* runtime = m.runtime.get()) {
        // Disconnected before End, so shutting down cannot come back in as a runtime failure.
        runtime->RuntimeFailed().Remove(m.runtimeFailedConnection);
        runtime->End();
    }
    m.runtimeFailedConnection = {};
    if (auto* mine = m.controller.get()) {
        // Disconnected before StopRun for the same reason: a run broken off here must not reach
        // the completion handler.
        mine->RunCompleted().Remove(m.runCompletedConnection);
        if (mine->IsRunning()) mine->StopRun();
    }
    m.runCompletedConnection = {};
    m.controller = nullptr;
    if (auto* view = playMinigame_.battleVisuals.get()) view->EndMineDefencePresentation();
    if (auto* input = m.inputBackground.get()) input->raycastTarget = m.savedRaycastTarget;
    m.inputBackground = nullptr;

    // Puts each recorded object back to the state it had before the session. The reference is
    // tested first, as an object may have been destroyed meanwhile.
    for (auto& [key, entry] : m.activeStates) {
        (void)key;
        if (auto* go = entry.first.get(); go && go->activeSelf() != entry.second) go->SetActive(entry.second);
    }
    m.activeStates.clear();
    // Done after the recorded states are back, since those could turn one of these on; none of
    // them belongs on the main screen.
    for (GameObject* hidden : {ObjectOf(m.exitButton.get()), m.failedPanel.get(), m.completePanel.get()})
        if (hidden && hidden->activeSelf()) hidden->SetActive(false);

    auto* root = gameManager_ ? gameManager_.get() : Managers::GameManager::Instance();
    auto* stages = root ? root->StageManager() : nullptr;
    auto* battle = root ? root->AutoBattleManager() : nullptr;
    // A main battle suspended at stage 7, level 3 continues from there, whatever stage the
    // minigame reached.
    if (stages) stages->SetProgress(m.savedMainStage, m.savedMainLevel);
    if (battle) {
        // The battle is stopped first and auto-run restored before any start, so the new battle
        // begins with the player's own setting.
        battle->StopBattle();
        battle->SetAutoRun(m.savedMainAutoRun);
        // A battle that was neither running nor on auto-run stays stopped; either one is enough to
        // start it again.
        if (restartBattle && (m.savedMainAutoRun || m.savedMainWasRunning)) battle->StartBattle();
    }
    // Comes last, when the panels have reached their final state.
    UpdateGameplayPanelAudioState();
}

}  // namespace Quillfen::UI
