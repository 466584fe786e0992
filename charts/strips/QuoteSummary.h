#pragma once

#include "platform/base/Geometry.h"

class CDC;
class CImage;

// The quote summary of a stock in a band: its name and latest price in the first column, the
// change and its percentage in the second (each column as wide as "上证指数" or an index level), and the rise or
// fall arrow after them, by the price against the reference price.
void DrawQuoteSummary(CDC* dc, const CRect& band, int stockId, const CImage* up, const CImage* down);
