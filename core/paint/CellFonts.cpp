#include "core/paint/CellFonts.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "platform/ui/Gdi.h"

namespace {

// Fonts made once on the user-interface thread the first time a cell draws without the main
// frame's families.
class CDefaultCellFonts : public CCellFonts {
 public:
  CFontFamily GetFamily(int kind, bool bold) override {
    std::call_once(m_made, [this] { Make(); });
    const int k = kind == 1 || kind == 2 ? kind : 0;
    Family& f = m_families[k][bold ? 1 : 0];
    return {&f.text, &f.digit, &f.small};
  }
  int GetTextHeight() override { return 14; }

 private:
  struct Family {
    CFont text, digit, small;
  };

  void Make() {
    static constexpr int kHeights[3] = {-14, -14, -12};
    for (int k = 0; k < 3; ++k) {
      for (int b = 0; b < 2; ++b) {
        const int weight = b != 0 ? 700 : (k == 1 ? 500 : 400);
        Family& f = m_families[k][b];
        f.text.CreateFont(kHeights[k], 0, 0, 0, weight, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, "宋体");
        f.digit.CreateFont(kHeights[k], 0, 0, 0, weight, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
        f.small.CreateFont(kHeights[k] + 2, 0, 0, 0, weight, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
      }
    }
  }

  std::once_flag m_made;
  Family m_families[3][2];
};

std::atomic<CCellFonts*> g_fonts{nullptr};

}  // namespace

void SetCellFonts(CCellFonts* fonts) { g_fonts.store(fonts); }

CCellFonts& GetCellFonts() {
  if (CCellFonts* fonts = g_fonts.load()) return *fonts;
  static CDefaultCellFonts defaults;
  return defaults;
}
