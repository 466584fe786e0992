#pragma once

#include <cstdint>
#include <vector>

// Opens the K-line page of the stock (L2Charts\<chart folder>\455.CHT) with a board of the list's
// ids in list order, as a page opened from a list: the stock and the board go to every panel of
// the page, and the page joins the history. 0 when the page opened.
int OpenStockChartPage(std::uint32_t id, const std::vector<std::uint32_t>& listIds);
