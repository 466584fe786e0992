#pragma once

// Installs the goods records' series factories of the kinds this folder makes: 2 (today's
// minutes), 3 and 4 (minute and day bars), 5 (a past day's minutes), 6 (several past days' minutes), 11 (trades), 12 (part orders), 13 (snapshot ticks),
// 14 (orders), 21 (price levels), 22 (order queues) and 50 (the day a replay shows) and the local series 101 to
// 103. Called once at start-up.
void RegisterSeriesKinds();
