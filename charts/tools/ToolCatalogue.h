#pragma once

// Enters the eighteen stored tool classes under their names for CreateDrawTool.
void RegisterChartDrawTools();
