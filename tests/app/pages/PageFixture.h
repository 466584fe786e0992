#pragma once

#include <string>

#include "app/pages/tree/SplitterBar.h"
#include "app/navigation/StockView.h"
#include "core/boards/Board.h"
#include "level2/base/Level2SubPanels.h"
#include "panels/base/BlockWnd.h"
#include "panels/sectors/SectorSubPanels.h"
#include "platform/base/Encoding.h"
#include "tests/app/AppFixture.h"

namespace quotarium::test {

// Hand-written bytes of page files.
namespace cht {
inline std::string Gbk(const std::string& utf8) { return Str16(Utf8ToGbk(utf8)); }
inline std::string Fixed(unsigned version, unsigned lock = 1, unsigned style = 0) {
  std::string s = "KV_CHART_FILE" + U32(version);
  if (version >= 2000) s += U32(lock);
  if (version >= 2001) s += U32(style);
  if (version >= 2002) s += U32(10) + U32(10) + U32(10) + U32(0);
  return s;
}
// The board every page read from a file gets: all stocks.
inline std::string AllStocks() {
  CBoard board;
  board.SetSystemType(10);
  return Gbk(board.className) + Gbk(board.boardName) + U32(board.categoryMask);
}
inline std::string Header(unsigned flags, const std::string& events = U32(0)) {
  return U16(2) + U32(flags) + U32(0xFFFFFFFF) + AllStocks() + events;
}
inline std::string Event(int target, unsigned key, unsigned mods, const std::string& title) {
  return U32(3) + U32(1) + U32(static_cast<unsigned>(target)) + U32(key) + U32(mods) + Gbk(title);
}
// A panel settings record of the base panel (version 5, no events).
inline std::string Record(unsigned wndId, unsigned follow = 1) {
  std::string s = U16(5) + U32(wndId) + std::string(1, '\0');
  for (unsigned m : {2u, 2u, 2u, 2u}) s += U32(m);
  s += U32(follow);
  for (unsigned b : {1u, 1u, 1u, 1u}) s += U32(b);
  return s + U32(0);
}
inline std::string Leaf(unsigned type, unsigned wndId, unsigned counter = 0, unsigned fixed = 0) {
  return U16(2) + U32(fixed) + U32(counter) + U16(0) + U16(type) + Record(wndId);
}
inline std::string Split(bool vertical, unsigned first, unsigned second, unsigned counter = 0) {
  return U16(2) + U32(0) + U32(counter) + U16(1) + std::string(1, vertical ? '\1' : '\0') + U16(first) + U16(second);
}
}  // namespace cht

// A page view of 1000 × 600 as a window of its own, over program folders and a profile of the
// test's own; splitter bars one pixel wide.
class PageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_bLayoutEdit = TRUE;
    g_nSplitterWidth = 1;
    RegisterLevel2SubPanels();
    RegisterSectorSubPanels();
    view = new CStockView;
    ASSERT_TRUE(view->CreateEx(0, nullptr, "page", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1000, 600), nullptr, 0));
  }
  void TearDown() override {
    if (view != nullptr) view->DestroyWindow();  // the view deletes itself
    g_bLayoutEdit = FALSE;
    g_nSplitterWidth = 1;
  }
  std::string WritePage(const std::string& bytes, const std::string& name = "L2Charts/900.CHT") {
    AppFixture::WriteFile(fx.Program(name), bytes);
    return fx.Program(name).string();
  }
  std::string Written() const {
    CBuffer out;
    view->WritePageBytes(out);
    return std::string(reinterpret_cast<const char*>(out.GetData()), out.GetLength());
  }
  int Read(const std::string& bytes) {
    CBuffer in;
    in.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    in.readMode = true;
    return view->ReadPageBytes(in);
  }

  AppFixture fx;
  CStockView* view = nullptr;
};

}  // namespace quotarium::test
