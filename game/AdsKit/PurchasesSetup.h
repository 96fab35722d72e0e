#pragma once

class IAP_Manager;

// Before the first scene: the persistent "IAP_Manager" object with the delivery routines, over the
// installed store (the simulated store in the data folder when none is set).
void RegisterPurchaseHooks();

// Builds that object now (what the hook runs); returns the store listener.
IAP_Manager* CreatePurchasesObject();
