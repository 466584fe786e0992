/*
 * Lets the user add stocks to the watch list from a stock search, either at once or collected in a
 * batch. A chosen id reaches Pick, which on the first tab adds it and ends the dialog, and on the
 * second stores it in m_slots. m_slots and m_entries run in parallel: slot i holds the id that
 * entry i paints, and Refresh carries a change from one to the other. A click on an entry's delete
 * button goes back through m_pOwner to RemoveStock. OnOK hands the collected ids to the page
 * opener in one call.
 */
#include "app/blocks/DlgAddZXG.h"

#include <algorithm>

#include "app/navigation/PageOpener.h"
#include "app/navigation/StockView.h"
#include "core/boards/Board.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/Dc.h"
#include "platform/ui/controls/MessageBox.h"
#include "skin/core/SkinManager.h"

namespace {

// The user's watch list.
CBoard AddZXGWatchList() {
  // Both add paths, Pick and OnOK, build the board here, so they name the same class and block.
  CBoard board(0, "自定义板块");
  board.boardName = "自选股";
  return board;
}

}  // namespace

CAddZXGSubDlg::CAddZXGSubDlg() : CDialog(IDD) {
  m_dialogStyle = WS_CHILD;
  Layout().Size(58, 12);
  OnControlNotify(BN_CLICKED, kDeleteId, [this] {
    // The id is passed by value, which matters because RemoveStock ends in Refresh, and that
    // overwrites this entry's m_nId while the click is still being handled.
    if (m_pOwner != nullptr) m_pOwner->RemoveStock(m_nId);
  });
}

BOOL CAddZXGSubDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CImage* image = GetSkinManager() != nullptr ? GetSkinManager()->GetImage("AddZXGDLG", "DELBTN", "image") : nullptr;
  m_delete.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(60, 6, 72, 18), this, kDeleteId);
  // Without a skin manager or an image the button keeps the 12 by 12 box given to Create.
  if (image != nullptr && m_delete.LoadBitmap(image) && m_delete.GetBtnWidth() > 0) {
    m_delete.SetWindowPos(nullptr, 60, 6, m_delete.GetBtnWidth(), m_delete.GetBtnHeight(),
                          SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return TRUE;
}

void CAddZXGSubDlg::SetStock(std::uint32_t id) {
  m_nId = id;
  // Entries are reused, so the old name goes first: an id that the goods table lacks must not keep
  // the previous stock's name.
  m_strName.clear();
  if (CGoods* g = GoodsFind(id)) m_strName = g->GetName();
  ShowWindow(SW_HIDE);
  Invalidate();
}

void CAddZXGSubDlg::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, RGB(240, 240, 240));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(0, 0, 0));
  CFont* old = dc.SelectObject(&m_dialogFont);
  dc.DrawText(m_strName, &client, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  dc.SelectObject(old);
}

CDlgAddZXG::CDlgAddZXG(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  m_search.m_bDialogStyle = 1;
  Layout()
      .Caption("添加自选股")
      .Size(196, 116)
      .Control(L::At(4, 4, 188, 14),
               [this](CDialog& d, const CRect& r) { return m_tab.Create(WS_CHILD | WS_VISIBLE, r, &d, kTabId); })
      .Static(kAddedLabel, "您所添加的股票：", L::At(8, 38, 80, 9))
      .Static(kBatchLabel, "可批量添加", L::At(120, 38, 60, 9))
      .Static(kLineId, "", L::At(4, 34, 188, 1))
      .Button(kAddId, "添加", L::At(100, 96, 40, 14))
      .Button(IDOK, "保存", L::At(146, 96, 40, 14), BS_DEFPUSHBUTTON);
  OnMessage(UM_WIZARD_GO, [this](WPARAM id, LPARAM) {
    Pick(static_cast<std::uint32_t>(id));
    // In the batch tab the focus returns to the search so that the next stock can be typed.
    if (m_nTab == 1 && m_search.GetSafeHwnd() != nullptr) m_search.GetEdit().SetFocus();
    return LRESULT(0);
  });
  OnControlNotify(BN_CLICKED, kAddId, [this] {
    if (m_search.GetSafeHwnd() != nullptr) Pick(static_cast<std::uint32_t>(m_search.GetSearch().GetCurrent().id));
  });
}

CDlgAddZXG::~CDlgAddZXG() = default;

int CDlgAddZXG::OnCreate(LPCREATESTRUCT cs) {
  const int result = CDialog::OnCreate(cs);
  // Entries and slots grow together, so both have kSlots elements when OnInitDialog and Refresh
  // index them.
  for (int i = 0; i < kSlots; ++i) {
    auto entry = std::make_unique<CAddZXGSubDlg>();
    entry->m_pOwner = this;
    entry->Create(CAddZXGSubDlg::IDD, this);
    m_entries.push_back(std::move(entry));
    m_slots.push_back(0);
  }
  return result;
}

BOOL CDlgAddZXG::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect client;
  GetClientRect(&client);
  for (int i = 0; i < kSlots; ++i) {
    CAddZXGSubDlg& entry = *m_entries[static_cast<std::size_t>(i)];
    // Three entries to a row, 90 apart across and 20 down: entry 7 is in column 1 of row 2, at
    // 103, 119 from the client corner.
    entry.SetWindowPos(nullptr, client.left + 13 + (i % 3) * 90, client.top + 79 + (i / 3) * 20, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    entry.ShowWindow(SW_HIDE);  // shown while it holds a stock
  }
  for (UINT id : std::initializer_list<UINT>{IDOK, kAddId, kAddedLabel, kBatchLabel, kLineId})
    if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->ShowWindow(SW_HIDE);
  CenterWindow();
  m_tab.InsertItem(0, "单个添加股票");
  m_tab.InsertItem(1, "批量添加股票");
  if (m_search.GetSafeHwnd() == nullptr) m_search.CreateOn(this);
  CRect box;
  m_search.GetWindowRect(&box);
  // GetWindowRect gives screen coordinates, so only the width and height are taken from box.
  m_search.SetWindowPos(nullptr, client.left + 60, client.top + 35, box.Width(), box.Height(),
                        SWP_NOZORDER | SWP_NOACTIVATE);
  m_search.ShowWindow(SW_SHOWNA);
  m_search.GetEdit().SetFocus();
  // FALSE tells the dialog manager that the focus is already set; TRUE would let it move the focus
  // to its own choice.
  return FALSE;
}

void CDlgAddZXG::SelectTab(int tab) {
  m_nTab = tab;
  const int show = tab == 1 ? SW_SHOW : SW_HIDE;
  for (UINT id : std::initializer_list<UINT>{IDOK, kAddedLabel, kLineId})
    if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->ShowWindow(show);
  bool any = false;
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    // The slots keep their ids while the first tab is shown, so coming back shows the collected
    // stocks again. On the first tab nothing counts as held, which leaves the save button
    // disabled.
    const bool held = tab == 1 && m_slots[i] != 0;
    m_entries[i]->ShowWindow(held ? SW_SHOW : SW_HIDE);
    any = any || held;
  }
  if (CWnd* save = GetDlgItem(IDOK)) save->EnableWindow(any ? TRUE : FALSE);
}

BOOL CDlgAddZXG::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (wParam == kTabId && hdr->code == TCN_SELCHANGE) {
    SelectTab(m_tab.GetCurSel());
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

void CDlgAddZXG::Pick(std::uint32_t id) {
  if (m_nTab == 0) {
    if (id == 0) return;
    if (GoodsFind(id) != nullptr) {
      CBoard watchList = AddZXGWatchList();
      if (CPageOpener* opener = AppPageOpener()) opener->WatchListAddRemove(&watchList, id, false);
    }
    // An id that the goods table lacks also ends the dialog, with nothing added.
    EndDialog(IDOK);
    return;
  }
  // This must come before the duplicate search: 0 marks an empty slot and would be found as a
  // stock already added.
  if (id == 0) return;
  if (std::find(m_slots.begin(), m_slots.end(), id) != m_slots.end()) {
    MessageBox("已添加了该股票！", "", MB_OK);
    return;
  }
  const auto empty = std::find(m_slots.begin(), m_slots.end(), 0u);
  if (empty == m_slots.end()) {
    MessageBox("每次最大可添加12只股票！", "", MB_OK);
    return;
  }
  *empty = id;
  Refresh();
}

void CDlgAddZXG::RemoveStock(std::uint32_t id) {
  const auto at = std::find(m_slots.begin(), m_slots.end(), id);
  if (at == m_slots.end()) return;
  // Erasing closes the gap and the new 0 keeps the length: A, B, C, 0 without B becomes A, C, 0,
  // 0, so the used slots stay in front.
  m_slots.erase(at);
  m_slots.push_back(0);
  Refresh();
}

void CDlgAddZXG::Refresh() {
  bool any = false;
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    // SetStock hides the entry, so showing a used one has to follow it.
    m_entries[i]->SetStock(m_slots[i]);
    if (m_slots[i] != 0) {
      m_entries[i]->ShowWindow(SW_SHOW);
      any = true;
    }
  }
  if (CWnd* save = GetDlgItem(IDOK)) {
    save->EnableWindow(any ? TRUE : FALSE);
    save->Invalidate();
  }
}

void CDlgAddZXG::OnOK() {
  std::vector<std::uint32_t> ids;
  // Empty slots and ids unknown to the goods table are left out. If none remain, the opener is not
  // called, but the dialog still closes.
  for (std::uint32_t id : m_slots)
    if (id != 0 && GoodsFind(id) != nullptr) ids.push_back(id);
  CBoard watchList = AddZXGWatchList();
  if (CPageOpener* opener = AppPageOpener(); opener != nullptr && !ids.empty())
    opener->WatchListAddMany(&watchList, ids, false);
  EndDialog(IDOK);
}

BOOL CDlgAddZXG::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_CHAR && msg->wParam != VK_ESCAPE && msg->wParam != VK_RETURN) {
    // The stock search takes its characters before they come here.
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}
