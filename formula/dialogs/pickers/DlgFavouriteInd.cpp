/*
 * Edits a working copy of the favourite list and writes it to the library only on OK. OnInitDialog
 * splits the class 0 formulas between two list boxes, and OnAdd, OnRemove and MoveFavourite then
 * change m_arrFavourites and the favourites box together. Row i of that box must stay element i of
 * the vector, because rows are used as indexes into it. Each edit ends in UpdateButtons, since
 * setting a list box selection from code sends no LBN_SELCHANGE.
 */
#include "formula/dialogs/pickers/DlgFavouriteInd.h"

#include <algorithm>

#include "core/goods/Folders.h"
#include "formula/IndLibrary.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/MessageBox.h"

CDlgFavouriteInd::CDlgFavouriteInd(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  // No LBS_SORT here: the favourites box keeps the user's order, while the candidates box adds the
  // flag for itself. A candidate row is therefore no index into m_arrCandidates.
  constexpr DWORD kList = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY;
  Layout()
      .Caption("设置常用指标")
      .Size(250, 190)
      .Static(0xFFFF, "待选指标", L::At(7, 6, 80, 9))
      .Control(L::At(7, 17, 90, 146),
               [this](CDialog& d, const CRect& r) { return m_candidates.Create(kList | LBS_SORT, r, &d, kCandidates); })
      .Button(kAdd, "&A:加入", L::At(102, 40, 46, 14), WS_TABSTOP)
      .Button(kRemove, "&D:删除", L::At(102, 58, 46, 14), WS_TABSTOP)
      .Button(kUp, "前移", L::At(102, 92, 46, 14), WS_TABSTOP)
      .Button(kDown, "后移", L::At(102, 110, 46, 14), WS_TABSTOP)
      .Static(0xFFFF, "常用指标", L::At(153, 6, 80, 9))
      .Control(L::At(153, 17, 90, 146),
               [this](CDialog& d, const CRect& r) { return m_favourites.Create(kList, r, &d, kFavourites); })
      .Button(IDOK, "确定", L::At(139, 170, 50, 14), BS_DEFPUSHBUTTON | WS_TABSTOP)
      .Button(IDCANCEL, "取消", L::At(193, 170, 50, 14), WS_TABSTOP);
  OnCommandId(kAdd, [this] { OnAdd(); });
  OnCommandId(kRemove, [this] { OnRemove(); });
  OnCommandId(kUp, [this] { MoveFavourite(-1); });
  OnCommandId(kDown, [this] { MoveFavourite(1); });
  OnControlNotify(LBN_SELCHANGE, kCandidates, [this] { UpdateButtons(); });
  OnControlNotify(LBN_SELCHANGE, kFavourites, [this] { UpdateButtons(); });
  OnControlNotify(LBN_DBLCLK, kCandidates, [this] { OnAdd(); });
  OnControlNotify(LBN_DBLCLK, kFavourites, [this] { OnRemove(); });
}

BOOL CDlgFavouriteInd::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  const CIndLibrary& library = IndLibrary();
  m_arrCandidates.clear();
  for (int i = 0; i < library.m_arrInd.GetSize(); ++i) {
    const CStockInd& formula = library.m_arrInd.GetAt(i);
    if (formula.m_group.m_nClass == 0) m_arrCandidates.push_back(formula.m_strName);
  }
  m_arrFavourites = library.m_arrFavourite;
  for (const std::string& name : m_arrCandidates)
    if (std::find(m_arrFavourites.begin(), m_arrFavourites.end(), name) == m_arrFavourites.end())
      m_candidates.AddString(name);
  // Favourites are listed without a check against the candidates, so a name with no class 0
  // formula still shows and can be removed.
  for (const std::string& name : m_arrFavourites) m_favourites.AddString(name);
  m_candidates.SetCurSel(m_candidates.GetCount() > 0 ? 0 : -1);
  m_favourites.SetCurSel(m_favourites.GetCount() > 0 ? 0 : -1);
  UpdateButtons();
  return TRUE;
}

void CDlgFavouriteInd::UpdateButtons() {
  GetDlgItem(kAdd)->EnableWindow(m_candidates.GetCurSel() >= 0);
  const int i = m_favourites.GetCurSel(), n = m_favourites.GetCount();
  GetDlgItem(kRemove)->EnableWindow(i >= 0);
  GetDlgItem(kUp)->EnableWindow(i > 0);
  // With three favourites, row 0 allows only down, row 2 only up and row 1 both; with no selection
  // i is -1 and both stay off.
  GetDlgItem(kDown)->EnableWindow(i >= 0 && i < n - 1);
}

void CDlgFavouriteInd::OnAdd() {
  const int from = m_candidates.GetCurSel();
  if (from < 0) return;
  const std::string name = m_candidates.GetText(from);
  m_candidates.DeleteString(from);
  const int selected = m_favourites.GetCurSel();
  // The new name goes below the selected favourite: with A, B, C and B selected, at is 2 and it
  // lands before C. Without a selection it is appended.
  const int at = selected >= 0 ? selected + 1 : m_favourites.GetCount();
  m_favourites.InsertString(at, name);
  m_arrFavourites.insert(m_arrFavourites.begin() + std::min<std::ptrdiff_t>(at, static_cast<std::ptrdiff_t>(m_arrFavourites.size())), name);
  m_favourites.SetCurSel(at);
  if (m_candidates.GetCount() > 0) m_candidates.SetCurSel(std::min(from, m_candidates.GetCount() - 1));
  UpdateButtons();
}

void CDlgFavouriteInd::OnRemove() {
  const int at = m_favourites.GetCurSel();
  if (at < 0 || at >= static_cast<int>(m_arrFavourites.size())) return;
  const std::string name = m_arrFavourites[static_cast<std::size_t>(at)];
  m_arrFavourites.erase(m_arrFavourites.begin() + at);
  m_favourites.DeleteString(at);
  // AddString returns the row the sorted box chose, so the name just removed becomes the selected
  // candidate.
  m_candidates.SetCurSel(m_candidates.AddString(name));
  if (m_favourites.GetCount() > 0) m_favourites.SetCurSel(std::min(at, m_favourites.GetCount() - 1));
  UpdateButtons();
}

void CDlgFavouriteInd::MoveFavourite(int step) {
  const int at = m_favourites.GetCurSel(), to = at + step;
  // Checking at is needed as well as to: with no selection, at is -1 and a step of 1 gives a
  // valid-looking 0.
  if (at < 0 || to < 0 || to >= static_cast<int>(m_arrFavourites.size())) return;
  std::swap(m_arrFavourites[static_cast<std::size_t>(at)], m_arrFavourites[static_cast<std::size_t>(to)]);
  m_favourites.DeleteString(at);
  m_favourites.InsertString(to, m_arrFavourites[static_cast<std::size_t>(to)]);
  m_favourites.SetCurSel(to);
  UpdateButtons();
}

void CDlgFavouriteInd::OnOK() {
  CIndLibrary& library = IndLibrary();
  {
    // The lock covers only the assignment and is released before the file is written. If saving
    // fails, the new list still holds in memory and the dialog closes with IDOK.
    std::lock_guard lock(library.Lock());
    library.m_arrFavourite = m_arrFavourites;
  }
  if (!library.SaveFavourites(ProgramFile("Self\\Ind_CY.dat")))
    MessageBox(LibrarySaveFailure("Self\\Ind_CY.dat"), "", MB_OK | MB_ICONWARNING);
  EndDialog(IDOK);
}
