#pragma once

// Registers the panel frame's small charts by sub-type: 110 分时副图, 111 日线副图, 112 指数副图 and
// 113 附加图形. Called once at start-up.
void RegisterSubCharts();
