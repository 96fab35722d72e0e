#pragma once
#include <string>

// Before the first scene: the remote-config client (the simulated service over the data folder
// when none is set) with its persistent "Remteconfg" object, and the persistent connectivity
// watchdog with its no-internet panel, probing the given URL. After every load of "GamePlay":
// the in-app update gate on the gameplay screen's object, with its panel.
void RegisterAppServicesHooks(const std::string& connectivityUrl);
