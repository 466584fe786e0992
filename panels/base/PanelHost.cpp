#include "panels/base/PanelHost.h"

namespace {
IPanelLayoutDialog g_defaultDialog;
IPanelTip g_defaultTip;
IPanelPopups g_defaultPopups;
IPanelLayoutDialog* g_dialog = &g_defaultDialog;
IPanelTip* g_tip = &g_defaultTip;
IPanelPopups* g_popups = &g_defaultPopups;
}  // namespace

void SetPanelLayoutDialog(IPanelLayoutDialog* dialog) { g_dialog = dialog != nullptr ? dialog : &g_defaultDialog; }
IPanelLayoutDialog& PanelLayoutDialog() { return *g_dialog; }
void SetPanelTip(IPanelTip* tip) { g_tip = tip != nullptr ? tip : &g_defaultTip; }
IPanelTip& PanelTip() { return *g_tip; }
void SetPanelPopups(IPanelPopups* popups) { g_popups = popups != nullptr ? popups : &g_defaultPopups; }
IPanelPopups& PanelPopups() { return *g_popups; }
