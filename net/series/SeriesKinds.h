#pragma once

// Installs the goods records' series factories of the kinds this folder makes: 2 (today's
// minutes), 5 (a past day's minutes), 11 (trades), 12 (part orders), 13 (snapshot ticks),
// 14 (orders), 21 (price levels) and 22 (order queues). Called once at start-up.
void RegisterSeriesKinds();
