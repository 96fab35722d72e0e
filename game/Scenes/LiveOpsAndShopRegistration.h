#pragma once

namespace Quillfen {

// Component types of the live-ops popups (login calendar, daily missions, monthly pass), the shop and
// its offers, the auto-upgrade and the offline-earnings panel, for scene documents.
void RegisterLiveOpsAndShopComponents();
// Their load-time hooks: the offline panel's once-per-launch flag cleared first of all, and the shop
// controller added to "Gameplay Canvas" after the first scene.
void RegisterLiveOpsAndShopHooks();

}  // namespace Quillfen
