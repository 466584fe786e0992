/*
 * Keeps the current implementation of each panel service behind a setter and a getter. Null
 * selects a built-in default, so getters can return references. The setters take no ownership: an
 * installed object must live until it is replaced.
 */
#include "panels/base/PanelHost.h"

namespace {
IPanelLayoutDialog g_defaultDialog;
IPanelTip g_defaultTip;
IPanelPopups g_defaultPopups;
IPanelHistoryExport g_defaultExport;
// Starting at the defaults, the getters work before any setter has run.
IPanelHistoryExport* g_export = &g_defaultExport;
IPanelLayoutDialog* g_dialog = &g_defaultDialog;
IPanelTip* g_tip = &g_defaultTip;
IPanelPopups* g_popups = &g_defaultPopups;
}  // namespace

void SetPanelLayoutDialog(IPanelLayoutDialog* dialog) { g_dialog = dialog != nullptr ? dialog : &g_defaultDialog; }
IPanelLayoutDialog& PanelLayoutDialog() { return *g_dialog; }
void SetPanelHistoryExport(IPanelHistoryExport* exporter) {
  g_export = exporter != nullptr ? exporter : &g_defaultExport;
}
IPanelHistoryExport& PanelHistoryExport() { return *g_export; }
void SetPanelTip(IPanelTip* tip) { g_tip = tip != nullptr ? tip : &g_defaultTip; }
IPanelTip& PanelTip() { return *g_tip; }
void SetPanelPopups(IPanelPopups* popups) { g_popups = popups != nullptr ? popups : &g_defaultPopups; }
IPanelPopups& PanelPopups() { return *g_popups; }
