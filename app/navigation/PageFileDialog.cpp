#include "app/navigation/PageFileDialog.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

BOOL CPageFileDialog::OnFileNameOK() { return IsPageTitle(GetFileTitle()) ? FALSE : TRUE; }

bool CPageFileDialog::IsPageTitle(std::string_view title) {
  const std::string text(title);
  errno = 0;
  const long long number = std::strtoll(text.c_str(), nullptr, 10);
  // A number past 32 bits would not make a page number.
  return errno == 0 && number >= 1 && number <= INT_MAX;
}
