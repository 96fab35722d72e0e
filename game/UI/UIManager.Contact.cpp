/*
 * Opens a mail to the support address. On Android it tries Gmail, then whichever mail app handles
 * the link, and elsewhere or after failures the platform's URL opener; the first success ends the
 * chain.
 */
#include "engine/Core/Debug.h"
#include "game/UI/UIManager.h"
#include "platform/AndroidBridge.h"
#include "platform/UrlOpener.h"

namespace Quillfen::UI {

bool UIManager::TryOpenAndroidContactEmail(const std::string& mailtoUrl, const char* packageName) {
    auto bridge = Platform::AndroidBridge::Current();
    if (!bridge || !bridge->HasCurrentActivity()) return false;
    Platform::AndroidIntent intent;
    // SENDTO with a mailto address reaches mail apps rather than general sharing targets.
    intent.action = "android.intent.action.SENDTO";
    intent.data = mailtoUrl;
    // Without a package Android picks the app.
    if (packageName && *packageName) intent.package = packageName;
    // Errors on the Android side only move on to the next attempt.
    return bridge->StartActivity(intent);
}

void UIManager::OpenContactUsEmail() {
    const std::string mailto = "mailto:" + supportContactAddress;
    if (TryOpenAndroidContactEmail(mailto, "com.google.android.gm")) return;
    if (TryOpenAndroidContactEmail(mailto, nullptr)) return;
    if (auto opener = Platform::UrlOpener::Current()) opener->Open(mailto);
}

}  // namespace Quillfen::UI
