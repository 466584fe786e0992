/*
 * Holds one program-wide editor pointer, which is stored as given and never deleted here.
 */
#include "charts/star/StarChartSettings.h"

namespace {
IStarChartSettingsEditor* g_starChartEditor = nullptr;
}  // namespace

void SetStarChartSettingsEditor(IStarChartSettingsEditor* editor) { g_starChartEditor = editor; }
IStarChartSettingsEditor* StarChartSettingsEditor() { return g_starChartEditor; }
