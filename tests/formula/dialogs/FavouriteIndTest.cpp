// The favourite indicators: candidates, order, buttons and the saved list.
#include "core/goods/Folders.h"
#include "formula/dialogs/pickers/DlgFavouriteInd.h"
#include "tests/formula/dialogs/FormulaDialogFixture.h"

namespace {

using namespace formuladialogs;
using Texts = std::vector<std::string>;
using FavouriteInd = FormulaDialogTest;

Texts Items(const CListBox& list) {
  Texts texts;
  for (int i = 0; i < list.GetCount(); ++i) texts.push_back(list.GetText(i));
  return texts;
}

TEST_F(FavouriteInd, AddsAfterTheSelectedOneMovesAndSavesOnOk) {
  // All four are class 0 while the one added next is class 1, so the candidate list can show that
  // it filters by class.
  for (const char* name : {"MACD", "KDJ", "RSI", "BOLL"}) AddFormula(0, name, "其他", 1);
  AddFormula(1, "选股", "其他", 2);
  IndLibrary().m_arrFavourite = {"RSI", "已删"};  // one no longer in the library
  CDlgFavouriteInd dialog(&owner);
  Texts candidates, afterAppend, afterInsert, moved;
  bool upAtTop = true, downAtTop = false;
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    auto& d = static_cast<CDlgFavouriteInd&>(w);
    candidates = Items(d.m_candidates);
    // Up disabled and Down enabled on opening means that the first favourite starts out selected.
    upAtTop = d.GetDlgItem(CDlgFavouriteInd::kUp)->IsWindowEnabled() != 0;
    downAtTop = d.GetDlgItem(CDlgFavouriteInd::kDown)->IsWindowEnabled() != 0;
    // Nothing selected among the favourites: appended.
    d.m_favourites.SetCurSel(-1);
    // Looked up by text because adding or removing a name shifts the indexes of the sorted
    // candidates; -1 starts the search at the top.
    d.m_candidates.SetCurSel(d.m_candidates.FindStringExact(-1, "BOLL"));
    d.OnAdd();
    afterAppend = d.m_arrFavourites;
    // The second one selected: the new one goes third.
    d.m_favourites.SetCurSel(1);
    d.m_candidates.SetCurSel(d.m_candidates.FindStringExact(-1, "KDJ"));
    d.OnAdd();
    afterInsert = d.m_arrFavourites;
    d.m_favourites.SetCurSel(0);
    // Moves the selected entry one place down. The selection goes with it, from 0 to 1, so
    // repeated moves carry the same name.
    d.MoveFavourite(1);
    moved = d.m_arrFavourites;
    EXPECT_EQ(Items(d.m_favourites), moved);
    EXPECT_EQ(d.m_favourites.GetCurSel(), 1);
    d.OnOK();
    return -1;
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(candidates, (Texts{"BOLL", "KDJ", "MACD"})) << "class 0 only, the favourites left out";
  EXPECT_FALSE(upAtTop);
  EXPECT_TRUE(downAtTop);
  EXPECT_EQ(afterAppend, (Texts{"RSI", "已删", "BOLL"}));
  EXPECT_EQ(afterInsert, (Texts{"RSI", "已删", "KDJ", "BOLL"}));
  EXPECT_EQ(moved, (Texts{"已删", "RSI", "KDJ", "BOLL"}));
  EXPECT_EQ(IndLibrary().m_arrFavourite, moved);
  // A fresh library reads the file back, which shows that OK wrote the list to disk and did not
  // only change it in memory.
  CIndLibrary saved;
  saved.LoadFavourites(ProgramFile("Self\\Ind_CY.dat"));
  EXPECT_EQ(saved.m_arrFavourite, moved);

  // Cancel keeps the list; removing puts the name back among the candidates, sorted.
  CDlgFavouriteInd again(&owner);
  Texts back;
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    auto& d = static_cast<CDlgFavouriteInd&>(w);
    // Index 2 is KDJ in the saved order 已删, RSI, KDJ, BOLL. It joins MACD, the one class 0 formula
    // that was no favourite, and sorts before it.
    d.m_favourites.SetCurSel(2);
    d.OnRemove();
    back = Items(d.m_candidates);
    return IDCANCEL;
  });
  EXPECT_EQ(again.DoModal(), IDCANCEL);
  EXPECT_EQ(back, (Texts{"KDJ", "MACD"}));
  EXPECT_EQ(IndLibrary().m_arrFavourite, moved);
}

}  // namespace
