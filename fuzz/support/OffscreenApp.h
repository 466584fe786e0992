#pragma once

// Starts the QApplication a fuzz target's windows need, on the offscreen platform, once for the
// process's life.
void StartOffscreenApplication();
