#pragma once

#include <string>
#include <vector>

class CStockBaseView;

// A page file the program ships, by its name under L2Charts ("111.CHT", "Level2/444.CHT").
struct CShippedPage {
  std::string name;
  std::string bytes;
};

// Builds each shipped page in the view (a window) and returns the page files it writes.
std::vector<CShippedPage> BuildShippedPages(CStockBaseView& view);

// The shipped pages built into the program.
const std::vector<CShippedPage>& EmbeddedPages();
// Writes every shipped page that is missing under <program folder>/L2Charts; pages already there
// (perhaps changed by the user) stay. False when one could not be written.
bool InstallShippedPages();
