#pragma once

namespace App {

// Developer builds only: the "Economy Debug" console over the game (F1 in a window) and the
// checkpoints, run once against the live game when --dev-checkpoints asks for them. Both change
// the game's state, so nothing here runs unless a developer asks.
void AttachDevTools(bool runCheckpoints, bool showConsole, bool window);
// A key pressed in the window (an SDL key code): F1 the console, F2 the ads test panel,
// F3 the rate-us screen, F4 the kit's daily-reward widget.
void OnDevToolsKey(int key);
void DetachDevTools();

}  // namespace App
