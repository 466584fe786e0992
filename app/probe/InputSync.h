#pragma once

// Test equipment: tells a script that drives the program with real input when the program has
// taken every key and click sent before. The script sets a top-level window's icon name to
// "sync N" (xdotool set_window --icon-name); the X server delivers that change after the input
// it sent earlier, and once what that input posted has run too, N is the last sync the state
// file reports.
void InstallInputSync();
int LastInputSync();
