// From start-up to a stock's chart page: the start page opens, the pinyin initials of a generated
// stock typed into the main window's box and Enter open that stock's chart page.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "app/navigation/KeyboardBox.h"
#include "app/navigation/PageOpener.h"
#include "app/navigation/Shortcuts.h"
#include "app/navigation/StockView.h"
#include "app/pages/frame/ChildFrame.h"
#include "app/pages/install/ShippedPages.h"
#include "app/pages/tree/PageServices.h"
#include "charts/BlockPic.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/util/ColorScheme.h"
#include "platform/ui/Resources.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/WinApp.h"
#include "skin/core/SkinManager.h"
#include "tests/app/AppFixture.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tools/quotesim/market/SimUniverse.h"

namespace quotarium::test {
namespace {

constexpr UINT kTemplate = 7150;
constexpr std::uint32_t kSeed = 21;
constexpr std::uint32_t kDate = 20261216;

// The main frame's part in this: its box, its answer to UM_WIZARD_GO and the page services.
class Frame : public CMDIFrameWnd, public IShortcutHost, public IPageServices {
 public:
  Frame() {
    OnMessage(UM_WIZARD_GO, [this](WPARAM, LPARAM) -> LRESULT {
      OnWizardGo(box.GetSearch(), *this);
      return 0;
    });
  }
  void PostToMainWindow(UINT message, WPARAM w, LPARAM l) override { PostMessage(message, w, l); }
  int OpenPage(const std::string& path, int kind, const std::int32_t* stock, const CBoard* board,
               bool history) override {
    return opener->OpenPage(path, kind, stock, board, history);
  }
  CView* ActiveView() override {
    CMDIChildWnd* child = MDIGetActive();
    return child != nullptr ? child->GetActiveView() : nullptr;
  }
  CDlgKeyboardNew box;
  CPageOpener* opener = nullptr;
};

TEST(StartPageAndSearch, TheStartPageOpensAndTypedInitialsOpenTheStocksChartPage) {
  AppFixture fx;
  ASSERT_TRUE(InstallShippedPages());
  ASSERT_TRUE(LoadStartupSkin());
  LoadColorScheme("", GetColorScheme());
  // The goods table as the code list fills it: the securities quotesim generates with this seed.
  CGoodsTable& table = GoodsTable();
  table.Clear();
  const std::vector<CSimSecurity> universe = BuildSimUniverse(kSeed, 400, kDate);
  std::map<std::string, int> abbreviations;
  for (const CSimSecurity& s : universe) {
    auto goods = std::make_unique<CGoods>();
    goods->market = s.market;
    goods->code = s.code;
    goods->SetName(s.name);
    goods->Classify();
    goods->BuildPinyin();
    for (const std::string& p : goods->pinyin) ++abbreviations[p];
    table.Insert(std::move(goods));
  }
  // A Shanghai share whose initials no other security has.
  const CSimSecurity* target = nullptr;
  for (const CSimSecurity& s : universe)
    if (s.simClass == SimClass::kShare && s.market == kMarketShanghai && s.pinyin.size() >= 3 &&
        abbreviations[s.pinyin] == 1) {
      target = &s;
      break;
    }
  ASSERT_NE(target, nullptr);
  ASSERT_EQ(GoodsFind(target->id)->pinyin.front(), target->pinyin);

  RegisterStringResource(kTemplate, "\nPage\nPage\n(*.CHT)\n.CHT");
  RegisterMenuResource(kTemplate, [](CMenu&) {});
  CWinApp app;
  auto* frame = new Frame;
  ASSERT_TRUE(frame->LoadFrame(kTemplate, WS_OVERLAPPEDWINDOW));
  app.m_pMainWnd = frame;
  frame->MoveWindow(0, 0, 1000, 640);
  frame->ShowWindow(SW_SHOW);
  std::unique_ptr<CDocTemplate> pages(MakeDocTemplate<CStockDoc, CChildFrame, CStockView>(kTemplate));
  CPageOpener opener(pages.get(), frame, nullptr);
  frame->opener = &opener;
  SetPageServices(frame);
  ASSERT_TRUE(frame->box.CreateOn(frame));
  frame->box.MoveWindow(1000 - 167 - 90, 30, 167, 24);
  frame->box.ShowWindow(SW_SHOW);

  // Start-up: an empty command line runs the new-file command, which opens the start page.
  opener.OnCommand(57600);
  auto* start = dynamic_cast<CStockView*>(frame->ActiveView());
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->m_nPageNumber, 111);

  // Typed anywhere in the main window: the frame hands the characters to its box.
  for (char c : target->pinyin) frame->box.HandleChar(static_cast<UINT>(std::tolower(c)));
  uitest::Pump();
  ASSERT_GE(frame->box.GetSearch().GetCount(), 1);
  EXPECT_EQ(frame->box.GetSearch().GetCurrent().id, static_cast<std::int32_t>(target->id));
  EXPECT_TRUE(frame->box.GetDropDown().IsWindowVisible());
  std::filesystem::create_directories("/tmp/nav");
  GrabWindow(frame->box.GetDropDown()).save("/tmp/nav/e2e-dropdown.png");
  frame->box.OnOK();
  uitest::Pump([&] {
    auto* view = dynamic_cast<CStockBaseView*>(frame->ActiveView());
    return view != nullptr && view->m_nPageNumber / 100 == 4;
  });
  auto* chart = dynamic_cast<CStockBaseView*>(frame->ActiveView());
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->m_nPageNumber / 100, 4);
  EXPECT_EQ(chart->m_strPagePath, GetStockPagePath(target->id, ProgramChartPeriod().kLine ? 1 : 0));
  EXPECT_EQ(chart->GetPageRoot()->m_nStockId, static_cast<std::int32_t>(target->id));
  EXPECT_EQ(pages->GetDocuments().size(), 2u);
  uitest::Pump();
  GrabWindow(*frame).save("/tmp/nav/e2e-chart-page.png");
  // The page shows the stock's chart with its title strip and bottom strip.
  CBlockPic* pic = nullptr;
  chart->GetPageRoot()->ForEachPanel([&](CBlockWnd& panel) {
    if (pic == nullptr) pic = dynamic_cast<CBlockPic*>(&panel);
  });
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(pic->m_nStockId, static_cast<std::int32_t>(target->id));
  EXPECT_TRUE(pic->IsWindowVisible());
  EXPECT_GT(pic->m_rcTimeAxis.Height(), 0);
  EXPECT_FALSE(pic->m_picMenu->Items().front()->m_rect.IsRectEmpty());
  EXPECT_TRUE(pic->m_btnInd->IsWindowVisible());
  EXPECT_TRUE(pic->m_tabInd->IsWindowVisible());

  SetPageServices(nullptr);
  frame->box.DestroyWindow();
  pages->CloseAllDocuments(TRUE);
  frame->DestroyWindow();
  table.Clear();
  FreeSkinManager();
}

}  // namespace
}  // namespace quotarium::test
