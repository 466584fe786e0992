#pragma once

// Starts the QApplication a fuzz target's windows need, on the offscreen platform, once for the
// process's life.
void StartOffscreenApplication();

// Deletes the widgets of the windows an input destroyed: with no event loop running they would
// wait for one and pile up over the run.
void DeleteDestroyedWindows();
