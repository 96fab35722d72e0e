/*
 * Stops play behind an update panel while the Android side reports that an update is required.
 * Start and each return from the background begin a Query, a routine that asks a Java bridge class
 * to check and then polls its status frame by frame until an answer, an error or a timeout. An
 * answer goes to SetGate, which shows or hides the panel and holds or releases game time; the
 * panel's button runs the same Query with launch set. busy_ keeps queries from overlapping, and
 * gated_ records whether the hold is in force.
 */
#include "game/UI/AndroidUpdatePanelController.h"

#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/TimeHold.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "platform/AndroidBridge.h"
#include "platform/OverlayWidgets.h"

using namespace Platform::OverlayWidgets;

namespace Quillfen::UI {
namespace {

AndroidUpdatePanelController* g_instance = nullptr;
// Over the game, under the ads and the no-internet panel.
constexpr int kPanelSortingOrder = 27000;

// A missing bridge is thrown as the same exception type a failed Java call gives, so callers need
// one catch for both.
Platform::JavaValue CallBridge(const std::string& method, const Platform::JavaArgs& args) {
    auto bridge = Platform::AndroidBridge::Current();
    if (!bridge) throw Platform::AndroidJavaException("java.lang.ClassNotFoundException: com.zvk.update.PlayUpdateBridge");
    return bridge->CallStatic(AndroidUpdatePanelController::BridgeClass, method, args);
}

}  // namespace

AndroidUpdatePanelController* AndroidUpdatePanelController::Instance() { return g_instance; }

void AndroidUpdatePanelController::Awake() {
    // The latest controller to wake becomes the instance.
    g_instance = this;
    if (updatePanel) updatePanel->SetActive(false);
    if (updateButton) updateButton->onClick.AddListener([this] { RequestUpdate(); });
}

void AndroidUpdatePanelController::Start() { CheckForUpdate(); }

void AndroidUpdatePanelController::OnApplicationPause(bool paused) {
    // Back from the background (typically from the store's update flow), not on the way there.
    if (!paused) CheckForUpdate();
}

void AndroidUpdatePanelController::OnDestroy() {
    // Clears the pointer only if it is still this one: if B woke after A, destroying A leaves B in
    // place.
    if (g_instance == this) g_instance = nullptr;
    if (updateButton) updateButton->onClick.RemoveAllListeners();
    // Ends the time hold if one is in force; otherwise the game would stay stopped with no
    // controller left to release it.
    SetGate(false);
    if (bridge_) {
        // Tells the Java side to drop a check that may still be running. A failure is ignored, as
        // nothing here depends on the result any more.
        try {
            CallBridge("invalidate", {});
        } catch (const Platform::AndroidJavaException&) {
        }
        bridge_ = false;
    }
}

void AndroidUpdatePanelController::CheckForUpdate() {
    if (busy_ || !isActiveAndEnabled()) return;
    StartRoutine(Query(false));
}

void AndroidUpdatePanelController::RequestUpdate() {
    // The button counts only while the gate is up and no query is running.
    if (busy_ || !gated_) return;
    StartRoutine(Query(true));
}

void AndroidUpdatePanelController::SetGate(bool required) {
    // The clock's holds compose: opening the gate ends only the gate's own hold, so an offline
    // freeze still in force keeps the game stopped.
    if (required && !gated_) {
        previousTimeScale_ = static_cast<float>(Engine::Time::timeScale);
        // Taken on the change from open to gated, so a second "required" answer adds no second
        // hold and one release is enough.
        Engine::TimeHold::Hold(this);
    } else if (!required && gated_) {
        Engine::TimeHold::Release(this);
    }
    gated_ = required;
    if (updatePanel) updatePanel->SetActive(required);
}

void AndroidUpdatePanelController::EndCheck(bool launch) {
    busy_ = false;
    // Set by plain checks, not by one started from the button.
    if (!launch) hasCompletedInitialCheck_ = true;
    if (updateButton) updateButton->SetInteractable(true);
}

Engine::Routine AndroidUpdatePanelController::Query(bool launch) {
    busy_ = true;
    if (updateButton) updateButton->SetInteractable(false);
    bool started = false;
    try {
        auto bridge = Platform::AndroidBridge::Current();
        if (!bridge || !bridge->HasCurrentActivity())
            throw Platform::AndroidJavaException("no current Android activity");
        // Starts the check and returns; the result is fetched by polling getStatus. bridge_ is set
        // after this call succeeds, so OnDestroy skips the bridge if no query ever got through.
        CallBridge("query", {Platform::AndroidActivity{}, launch});
        bridge_ = started = true;
    } catch (const Platform::AndroidJavaException& e) {
        Engine::Debug::LogWarning(std::string("[AppUpdate] Could not start check: ") + e.what());
    }
    if (!started) {
        EndCheck(launch);
        co_return;
    }
    // Measured in real time, because a re-check can run while the gate itself holds the game
    // clock.
    const double deadline = Engine::Time::realtimeSinceStartup + TimeoutSeconds;
    while (busy_) {
        int status = 0;
        try {
            const auto value = CallBridge("getStatus", {});
            // A reply that is not an int becomes -1 and takes the error path below.
            status = std::holds_alternative<int>(value) ? std::get<int>(value) : -1;
        } catch (const Platform::AndroidJavaException& e) {
            Engine::Debug::LogWarning(std::string("[AppUpdate] Could not read check: ") + e.what());
            break;
        }
        if (status == 2) {
            SetGate(true);
            break;
        }
        if (status == 1) {
            SetGate(false);
            break;
        }
        // The deadline applies to status 0 alone; with 3 or more the loop keeps waiting. A timeout
        // leaves the gate as it was, so a panel already shown stays up.
        if (status == 0 && Engine::Time::realtimeSinceStartup >= deadline) {
            try {
                CallBridge("invalidate", {});
            } catch (const Platform::AndroidJavaException&) {
            }
            Engine::Debug::LogWarning("[AppUpdate] Availability check timed out; no new update assumed.");
            break;
        }
        // The reason is fetched for the log, and a failed fetch logs its own message instead. The
        // gate is not changed.
        if (status < 0) {
            std::string error;
            try {
                const auto value = CallBridge("getError", {});
                if (std::holds_alternative<std::string>(value)) error = std::get<std::string>(value);
            } catch (const Platform::AndroidJavaException& e) {
                error = e.what();
            }
            Engine::Debug::LogWarning("[AppUpdate] " + error);
            break;
        }
        co_await Engine::NextFrame{};  // 0 before the deadline, or 3 and more: still working
    }
    // Every break ends here, which frees busy_ and the button for the next try.
    EndCheck(launch);
}

// Builds the panel hidden and returns its root. The button pointer is optional: pass null if it is
// not needed. The title and body are placed from the card's top edge and the button from its
// bottom edge, so a change to the card's height of 720 moves them apart or together.
Engine::GameObject* AndroidUpdatePanelController::BuildUpdatePanel(Engine::Button** button) {
    // It belongs to the gameplay scene and goes with it.
    auto* canvas = OverlayCanvas("Update Panel", kPanelSortingOrder, false);
    Engine::Transform* root = canvas->transform();
    Stretch(Panel("Dim", root, {0.5f, 0.5f}, {0, 0}, {0, 0}, Hex(0x0B1026, 0.85f), false)->rectTransform());
    auto* card = Panel("Card", root, {0.5f, 0.5f}, {0, 0}, {860.f, 720.f}, Hex(0xFFFFFF), true);
    auto* icon = Panel("Icon", card->transform(), {0.5f, 1.f}, {0.f, -160.f}, {190.f, 190.f}, Hex(0x2E9BFF), true);
    Label("Text", icon->transform(), "^", 140.f, Hex(0xFFFFFF));
    auto* title = Rect("Title", card->transform(), {0.5f, 1.f}, {0.f, -330.f}, {780.f, 90.f});
    Label("Text", title, "Update required", 62.f, Hex(0x1B1B2F));
    auto* body = Rect("Body", card->transform(), {0.5f, 1.f}, {0.f, -440.f}, {760.f, 110.f});
    auto* text = Label("Text", body, "A new version of the game is ready. Update to keep playing.", 36.f, Hex(0x4A4A68), false);
    text->enableWordWrapping = true;
    auto* b = Panel("Update Button", card->transform(), {0.5f, 0.f}, {0.f, 110.f}, {440.f, 120.f}, Hex(0x2ECC71), true);
    Label("Text", b->transform(), "UPDATE", 52.f, Hex(0xFFFFFF));
    auto* buttonComponent = b->gameObject()->AddComponent<Engine::Button>();
    if (button) *button = buttonComponent;
    canvas->gameObject()->SetActive(false);
    return canvas->gameObject();
}

}  // namespace Quillfen::UI
