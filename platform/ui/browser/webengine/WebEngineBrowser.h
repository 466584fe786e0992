#pragma once

// Web pages through Qt WebEngine, for every browser window of the process (CWebBrowser). All of
// them share the default profile: one session of cookies, kept in memory only and never written
// to disk.

// Before the QApplication is made: WebEngine wants OpenGL contexts shared, and Chromium runs as
// root only without its sandbox (the tests' and containers' case); the engine's report of its
// settings at start stays out of the terminal's output.
void PrepareWebEngineProcess();
// Browser windows made from now on show their pages through WebEngine.
void InstallWebEngineBrowser();
