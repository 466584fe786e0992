#pragma once

#include <array>

#include "platform/base/Geometry.h"
#include "platform/ui/Gdi.h"

// A character cell: the width and height panels lay their text out with.
struct CCharCell {
  int width = 0;
  int height = 0;
};

// The 22 program-wide fonts every panel draws with and the three character cells measured from
// them. The main frame builds them; panels only read. User-interface thread only.
class CSharedFonts {
 public:
  static constexpr int kCount = 22;
  // The names of the shared fonts the pop-ups use.
  static constexpr int kTextFont = 3;      // 宋体 at the main size: the one-line tips
  static constexpr int kSmallFont = 5;     // 宋体 at the small size: multi-line tip, picture menus
  static constexpr int kSmallNumberFont = 9;  // Tahoma at the small size: value tips, small numbers

  CSharedFonts() = default;
  CSharedFonts(const CSharedFonts&) = delete;
  CSharedFonts& operator=(const CSharedFonts&) = delete;

  // Rebuilds the fonts and the cells when the size class of fontType (1 large, else normal)
  // differs from the last build's; true when it rebuilt them.
  bool Build(int fontType);
  // Font n (1 .. 22); before the first build the normal size class is built.
  CFont* Font(int n);
  const CCharCell& MainCell();
  const CCharCell& LargeCell();
  const CCharCell& SmallCell();
  // 20 for the large class, 14 for the normal one, 0 before the first build.
  int SizeClass() const { return m_nSizeClass; }
  // The description font n was built from.
  static LOGFONT Describe(int n, bool large);

 private:
  void EnsureBuilt();

  std::array<CFont, kCount> m_fonts;
  CCharCell m_main;
  CCharCell m_large;
  CCharCell m_small;
  int m_nSizeClass = 0;
};

// The program's one set.
CSharedFonts& SharedFonts();

// The frame's rebuild on a resize: nothing while the client area is empty (minimised) or the size
// class is unchanged; true when the fonts were rebuilt, and the caller then asks every view to lay
// its panels out again.
bool BuildSharedFonts(const CRect& client, int fontType);

// The desktop's menu font, which the tooltips follow.
LOGFONT GetMenuLogFont();
