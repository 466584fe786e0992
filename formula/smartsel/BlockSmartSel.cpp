/*
 * Runs the stock screening panel: it keeps the chosen conditions in m_chosen and the named sets in
 * m_sets, and brings strips, tab pages and result grid into line with them. LoadConfig builds the
 * page from the two files of the current mode. The editors then talk to the panel through the
 * messages registered in the constructor, which lead to Choose, Remove, Save, Apply and Delete. A
 * changed choice goes through RefreshResult, where mode 0 has the grid request its data and mode 1
 * filters locally and saves the ids as a board. The sets go back to the file on Save and when the
 * panel closes.
 */
#include "formula/smartsel/BlockSmartSel.h"

#include <algorithm>

#include "core/boards/BoardStore.h"
#include "core/goods/Folders.h"
#include "core/streams/Buffer.h"
#include "core/streams/StreamError.h"
#include "formula/smartsel/BlockRapidSelResult.h"
#include "formula/smartsel/BlockSelGoodsCond.h"
#include "formula/smartsel/BlockSelGoodsCond2.h"
#include "formula/smartsel/BlockSelfCond.h"
#include "formula/smartsel/SelMessages.h"
#include "panels/grid/kinds/BlockRapidSelGrid.h"
#include "panels/scroll/BlockScrollHost.h"
#include "panels/slidetab/BlockSlideTab.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Menu.h"
#include "platform/ui/controls/MessageBox.h"

// Shared by all panels of this class; RefreshResult flips it between 0 and 1 to alternate the
// board name.
int CBlockSmartSel::s_nBoardFlag = 0;

namespace {

constexpr const char* kSmartBoardClass = "股票池";
constexpr const char* kSmartBoard = "快速选股";
// The scroll host of a row editor.
constexpr std::uint8_t kEditorHostKind = 2;

// Nothing checks the type behind the number, so sender and handler must agree on what each message
// carries.
template <class T>
const T* Arg(WPARAM w) {
  return reinterpret_cast<const T*>(w);
}

}  // namespace

CBlockSmartSel::CBlockSmartSel(IPanelPageNode* node) : CBlockWnd(node) {
  m_nType = kType;
  m_nBkMode = kBkOwnerPaints;
  OnMessage(UM_SEL_ADD, [this](WPARAM w, LPARAM l) {
    return Choose(Arg<CSelCondGroup>(w), reinterpret_cast<const CSelCondItem*>(l));
  });
  // The choice is appended to the caller's vector, which is not cleared first.
  OnMessage(UM_SEL_GET, [this](WPARAM w, LPARAM) -> LRESULT {
    if (auto* out = reinterpret_cast<std::vector<CXGCondItem>*>(w)) out->insert(out->end(), m_chosen.begin(), m_chosen.end());
    return 0;
  });
  OnMessage(UM_SEL_REMOVE, [this](WPARAM w, LPARAM l) {
    return Remove(Arg<CSelCondGroup>(w), reinterpret_cast<const CSelCondItem*>(l));
  });
  // A null name gets the same answer as an empty one.
  OnMessage(UM_SEL_SAVE, [this](WPARAM w, LPARAM) -> LRESULT {
    return w != 0 ? Save(*Arg<std::string>(w)) : -2;
  });
  // The names come in the key order of m_sets, and the page of saved sets shows its rows in that
  // order.
  OnMessage(UM_SEL_NAMES, [this](WPARAM w, LPARAM) -> LRESULT {
    if (auto* out = reinterpret_cast<std::vector<std::string>*>(w))
      for (const auto& [name, items] : m_sets) out->push_back(name);
    return 0;
  });
  OnMessage(UM_SEL_APPLY, [this](WPARAM w, LPARAM) -> LRESULT {
    if (w != 0) Apply(*Arg<std::string>(w));
    return 0;
  });
  OnMessage(UM_SEL_DELETE, [this](WPARAM w, LPARAM) -> LRESULT {
    if (w != 0) Delete(*Arg<std::string>(w));
    return 0;
  });
}

// m_bLoaded keeps a panel that never read its file from writing an empty map over it.
// OnPanelDestroy clears the flag, so the sets are not written a second time here.
CBlockSmartSel::~CBlockSmartSel() {
  // A panel that goes without its window going first still keeps its sets.
  if (m_bLoaded) WriteSets();
  ClearPage();
}

const char* CBlockSmartSel::SavedFileName() const { return m_nMode == 0 ? "XGSelfConfig.xml" : "ZDXGSelfConfig.xml"; }

const char* CBlockSmartSel::DefinitionFileName() const { return m_nMode == 0 ? "XGConfig.xml" : "ZDXGConfig.xml"; }

// The settings record

int CBlockSmartSel::LoadState(CBuffer& buffer, int key) {
  std::uint16_t version = 0;
  int result = LoadVersionedState(buffer, key, version);
  if (result >= 0 && version >= kStateVersion) {
    try {
      // Any stored value other than 0 counts as mode 1, so m_nMode is 0 or 1 after a read.
      m_nMode = static_cast<std::int32_t>(buffer.ReadInt()) == 0 ? 0 : 1;
    } catch (const CStreamError& e) {
      // Only a record that ends too early is tolerated; other stream errors go on to the caller.
      if (!e.IsShortData()) throw;
      result = -1;
    }
  }
  // A short record keeps the defaults, and the page still shows them.
  LoadConfig();
  // The grid's record follows the panel's in the buffer. After a failed read the position can't be
  // relied on, so the grid is reset without reading.
  if (m_pGrid != nullptr && (result < 0 || m_pGrid->LoadState(buffer, 0) != 0)) m_pGrid->ResetContent();
  if (m_pGrid != nullptr) {
    CBoard board;
    board.className = m_nMode == 0 ? kSmartBoardClass : kResultClass;
    board.boardName = m_nMode == 0 ? kSmartBoard : kDiagnosticBoard;
    // Comes after the grid's LoadState, so the mode's board replaces whatever the record restored.
    m_pGrid->SetBoard(&board);
  }
  RecalcLayout();
  return result < 0 ? -1 : 0;
}

void CBlockSmartSel::SaveState(CBuffer& buffer, int key) {
  CBlockWnd::SaveState(buffer, key);
  // Version, mode and grid record are written in the order in which LoadState takes them back; a
  // new field needs the same place in both.
  buffer.WriteShort(kStateVersion);
  buffer.WriteInt(static_cast<std::uint32_t>(m_nMode));
  // Loading always makes the grid, which reads its record: a panel not loaded yet writes a new one's.
  if (m_pGrid != nullptr)
    m_pGrid->SaveState(buffer, 0);
  else
    NewGrid()->SaveState(buffer, 0);
}

// Makes a grid for the current mode without creating its window, and the caller owns it. SaveState
// uses a passing one for its record alone, and LoadConfig puts one on the page.
std::unique_ptr<CBlockStockList> CBlockSmartSel::NewGrid() {
  std::unique_ptr<CBlockStockList> grid;
  if (m_nMode == 0)
    grid = std::make_unique<CBlockRapidSelGrid>(nullptr);
  else
    grid = std::make_unique<CBlockStockList>(nullptr);
  grid->m_pOwnerView = m_pOwnerView;
  grid->m_pParentBlock = this;
  grid->AddDefaultColumns();
  return grid;
}

// Loading a mode's files

void CBlockSmartSel::ClearPage() {
  m_strips.clear();
  m_pTabs.reset();
  RemoveAllChildren();
  // m_pGrid only points at a grid kept in m_children, so it must not outlast RemoveAllChildren.
  m_pGrid = nullptr;
}

void CBlockSmartSel::LoadConfig() {
  // The old editors were given addresses inside m_definitions, so they have to go before that
  // array is cleared further down.
  ClearPage();
  m_savedFile.clear();
  m_sets.clear();
  ReadXGSelfConfig(m_savedFile, SharedFile(SavedFileName()));
  // emplace keeps the first of two sets with the same name.
  for (const CXGCondClass& set : m_savedFile) m_sets.emplace(set.name, set.items);
  // From here on, closing the panel writes m_sets back.
  m_bLoaded = true;

  m_pTabs = std::make_unique<CBlockSlideTab>(nullptr);
  m_pTabs->m_pOwnerView = m_pOwnerView;
  auto saved = std::make_unique<CBlockSelfCond>(nullptr);
  saved->SetData(CBlockSelCond::kSetNotifyTarget, this);
  m_pTabs->AddPage("我的条件", std::move(saved));

  m_definitions.clear();
  ReadXGConfig(m_definitions, SharedFile(DefinitionFileName()));
  for (std::size_t f = 0; f < m_definitions.size(); ++f) {
    CXGDefClass& def = m_definitions[f];
    const auto index = static_cast<std::uint8_t>(f);
    // The first class becomes a strip whatever its type, so a file with at least one class gives
    // m_strips a front element, which RefreshStrips compares.
    if (def.type == 0 || f == 0) {
      auto strip = std::make_unique<CBlockRapidSelResult>(nullptr, index);
      strip->m_pOwnerView = m_pOwnerView;
      // Without a window of its own the panel builds only the objects, since a child window needs
      // an existing parent.
      if (GetSafeHwnd() != nullptr) {
        strip->Create(this);
        strip->ShowWindow(SW_SHOW);
      }
      m_strips.push_back(std::move(strip));
      continue;
    }
    // A class of type 3 is tabbed in mode 1 only; in mode 0 it gets the row editor below. The
    // scope class, type 1, is tabbed in both modes.
    const bool tabbed = (def.type == 1 && def.name == "选择范围") || (m_nMode == 1 && def.type == 3);
    if (tabbed) {
      auto editor = std::make_unique<CBlockSelGoodsCond2>(nullptr, index);
      editor->SetData(CBlockSelCond::kSetClass, &def);
      editor->SetData(CBlockSelCond::kSetNotifyTarget, this);
      m_pTabs->AddPage(def.name, std::move(editor));
      continue;
    }
    // The host owns the row editor, so the class and the target are handed to the editor through
    // SetContentParam.
    auto host = std::make_unique<CBlockScrollHost>(nullptr, kEditorHostKind,
                                                   std::make_unique<CBlockSelGoodsCond>(nullptr, index));
    host->SetContentParam(CBlockSelCond::kSetClass, &def);
    host->SetContentParam(CBlockSelCond::kSetNotifyTarget, this);
    m_pTabs->AddPage(def.name, std::move(host));
  }
  if (GetSafeHwnd() != nullptr) m_pTabs->Create(this);

  std::unique_ptr<CBlockStockList> grid = NewGrid();
  if (GetSafeHwnd() != nullptr) {
    grid->Create(this);
    grid->ShowWindow(SW_SHOW);
  }
  // Taken before release(), which empties the unique_ptr; afterwards the grid belongs to
  // m_children.
  m_pGrid = grid.get();
  m_children.push_back(grid.release());
}

// Layout

void CBlockSmartSel::RecalcLayout() {
  // The strips' heights follow their widths, which the first pass gives them.
  Layout();
  Layout();
}

void CBlockSmartSel::Layout() {
  // Without strips or a grid window nothing is moved, not even the tabs.
  if (m_strips.empty() || m_pGrid == nullptr || m_pGrid->GetSafeHwnd() == nullptr) return;
  const CRect& r = m_rcDraw;
  if (m_pTabs != nullptr && m_pTabs->GetSafeHwnd() != nullptr)
    m_pTabs->MoveWindow(r.left, r.top, std::max(kTabsRight - r.left, 0), r.Height(), TRUE);
  std::vector<CRect> places;
  int y = r.top;
  for (const auto& strip : m_strips) {
    // Strips stack from the top: heights of 40 and 60 from r.top 0 give 0 to 40 and 40 to 100, and
    // the grid starts at 100.
    const int h = strip->GetHeight();
    // Kept so that RefreshStrips can tell whether the stack has to be laid out again.
    if (places.empty()) m_nFirstStripHeight = h;
    places.emplace_back(kColumnLeft, y, r.right, y + h);
    y += h;
  }
  // When the strips reach below the panel the grid gets height 0 instead of a negative one.
  const CRect grid(kColumnLeft, y, r.right, std::max(r.bottom, y));
  const auto moveStrip = [&](std::size_t i) {
    if (m_strips[i]->GetSafeHwnd() != nullptr) m_strips[i]->MoveWindow(places[i], TRUE);
  };
  // Whatever moves into the other's room moves second, so that nothing is drawn over the other.
  if (y < m_nStackBottom) {
    for (std::size_t i = 0; i < m_strips.size(); ++i) moveStrip(i);
    m_pGrid->MoveWindow(grid, TRUE);
  } else {
    m_pGrid->MoveWindow(grid, TRUE);
    for (std::size_t i = m_strips.size(); i-- > 0;) moveStrip(i);
  }
  m_nStackBottom = y;
}

void CBlockSmartSel::RefreshStrips(bool repaintAll) {
  if (m_strips.empty()) return;
  // A new height of the first strip shifts everything under it, so the full layout replaces the
  // lighter refreshes below.
  if (m_strips.front()->GetHeight() != m_nFirstStripHeight) {
    RecalcLayout();
    return;
  }
  if (!repaintAll) {
    m_strips.front()->RecalcLayout();
    return;
  }
  for (const auto& strip : m_strips) {
    if (strip->GetSafeHwnd() == nullptr) continue;
    strip->Invalidate();
    strip->UpdateWindow();
  }
}

void CBlockSmartSel::RepaintLists() {
  if (m_pTabs != nullptr) m_pTabs->OnNotify(UM_PANELS_REPAINT, 0, 0);
}

BOOL CBlockSmartSel::LoadSkin(BOOL reload) {
  // LoadConfig puts only the grid into m_children; the tabs and strips are held separately and
  // need calls of their own.
  for (CBlockWnd* child : m_children) child->LoadSkin(reload);
  if (m_pTabs != nullptr && m_pTabs->GetSafeHwnd() != nullptr) m_pTabs->LoadSkin(reload);
  for (const auto& strip : m_strips)
    if (strip->GetSafeHwnd() != nullptr) strip->LoadSkin(reload);
  return CBlockWnd::LoadSkin(reload);
}

// The menu

BOOL CBlockSmartSel::BuildContextMenu(CMenu* menu, int x, int y) {
  CMenu modes;
  modes.CreatePopupMenu();
  modes.AppendMenu(MF_STRING, kCmdSmart, "智能选股");
  modes.AppendMenu(MF_STRING, kCmdDiagnostic, "诊断选股");
  // Detach hands the popup to the parent menu; otherwise the destructor of modes would destroy it
  // while the parent still shows it.
  menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(modes.Detach()), "选股");
  CBlockWnd::BuildContextMenu(menu, x, y);
  return TRUE;
}

BOOL CBlockSmartSel::OnMenuCommand(UINT id, int arg) {
  // The new mode is kept with the page and takes effect when the page is opened again.
  if (id == kCmdSmart || id == kCmdDiagnostic) {
    m_nMode = id == kCmdSmart ? 0 : 1;
    if (m_pOwnerView != nullptr) m_pOwnerView->SetModified();
    return TRUE;
  }
  return CBlockWnd::OnMenuCommand(id, arg);
}

BOOL CBlockSmartSel::OnUpdateCmdUI(CCmdUI* cmdUI) {
  if (cmdUI->m_nID != kCmdSmart && cmdUI->m_nID != kCmdDiagnostic) return CBlockWnd::OnUpdateCmdUI(cmdUI);
  cmdUI->Enable(TRUE);
  // Relies on kCmdDiagnostic being kCmdSmart + 1, so that mode 1 checks the second entry.
  cmdUI->SetCheck(cmdUI->m_nID == kCmdSmart + static_cast<UINT>(m_nMode) ? 1 : 0);
  return TRUE;
}

void CBlockSmartSel::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == UM_SEL_IMPORTED) {
    // The sets of the file that are new here join them; those present stay as they are.
    CXGCondClassArray file;
    ReadXGSelfConfig(file, SharedFile(SavedFileName()));
    // emplace leaves a set alone whose name is already here, even if the file holds other
    // conditions under it.
    for (const CXGCondClass& set : file) m_sets.emplace(set.name, set.items);
    m_savedFile = std::move(file);
    RepaintLists();
  }
  CBlockWnd::OnNotify(message, wParam, lParam);
}

void CBlockSmartSel::OnPanelDestroy() {
  // Written while the window still exists, so that the message box has an owner.
  if (m_bLoaded && !WriteSets())
    MessageBox(this, std::string("选股条件未能保存到") + SavedFileName() + "，请检查共享目录是否可写。", "信息提示",
               MB_OK | MB_ICONERROR);
  // Cleared even after a failed write, so the destructor does not try again.
  m_bLoaded = false;
  CBlockWnd::OnPanelDestroy();
}

// Writes the whole map each time, so one successful call also carries over earlier deletions and
// sets that failed to reach the file.
bool CBlockSmartSel::WriteSets() { return WriteXGSelfConfig(SharedFile(SavedFileName()), m_sets) != 0; }

// The lists' messages

LRESULT CBlockSmartSel::Choose(const CSelCondGroup* group, const CSelCondItem* item) {
  // Toggles one condition: a match is removed, anything else is added. A condition is identified
  // by group name and item text; without an item the group name alone decides.
  if (group == nullptr) return 0;
  const auto match = std::find_if(m_chosen.begin(), m_chosen.end(), [&](const CXGCondItem& c) {
    return c.condition == group->name && (item == nullptr || c.filter == item->text);
  });
  if (match != m_chosen.end()) {
    // Choosing a chosen condition again takes it back.
    m_chosen.erase(match);
  } else {
    // The answer -1 means that the list is full and nothing was changed.
    if (m_chosen.size() >= static_cast<std::size_t>(kMaxChosenConditions)) return -1;
    // In a single-choice group the new item takes the place of the one chosen before.
    if (group->single == 1)
      std::erase_if(m_chosen, [group](const CXGCondItem& c) { return c.condition == group->name; });
    CXGCondItem c;
    c.condition = group->name;
    c.type = group->type;
    c.style = group->style;
    if (item != nullptr) {
      c.filter = item->text;
      c.conditionType = item->op;
      c.minimum = item->val1;
      c.maximum = item->val2;
      // Only the low 16 bits of the group's id are kept: 0x20005 becomes 5. ScreenLocally later
      // passes this number on as the first member of a value test.
      c.groupId = group->name == "市场" ? item->val1 : (group->id & 0xFFFF);
    } else {
      c.groupId = group->id;
    }
    m_chosen.push_back(c);
  }
  // The lists are not repainted from here; the tab editor repaints itself after its own call to
  // Choose.
  RefreshStrips(false);
  RefreshResult();
  return 0;
}

LRESULT CBlockSmartSel::Remove(const CSelCondGroup* group, const CSelCondItem* item) {
  if (group == nullptr) {
    // No group means all conditions.
    m_chosen.clear();
  } else {
    const auto match = std::find_if(m_chosen.begin(), m_chosen.end(), [&](const CXGCondItem& c) {
      return c.condition == group->name && (item == nullptr || c.filter == item->text);
    });
    if (match != m_chosen.end()) m_chosen.erase(match);
  }
  RefreshResult();
  RefreshStrips(true);
  // The pages mark the chosen items, so they have to be painted again when a choice is withdrawn
  // from here.
  RepaintLists();
  return -1;
}

LRESULT CBlockSmartSel::Save(const std::string& name) {
  if (name.empty()) return -2;
  // A set is never overwritten: a name in use gives -1, and it has to be deleted first.
  if (m_sets.count(name) != 0) return -1;
  // Stores a copy, so later clicks change m_chosen but not the saved set.
  m_sets.emplace(name, m_chosen);
  // A set the file did not take stays here and is written again with the next save.
  if (!WriteSets())
    MessageBox(this, std::string("条件已保留，但未能写入") + SavedFileName() + "，请检查共享目录是否可写。", "信息提示",
               MB_OK | MB_ICONERROR);
  RepaintLists();
  return 0;
}

void CBlockSmartSel::Apply(const std::string& name) {
  const auto it = m_sets.find(name);
  if (it == m_sets.end()) return;
  // The set replaces the whole current choice instead of adding to it.
  m_chosen = it->second;
  RefreshResult();
  RefreshStrips(true);
  RepaintLists();
}

void CBlockSmartSel::Delete(const std::string& name) {
  // Only the map changes here; the file follows with the next Save or when the panel closes.
  // Conditions already applied from the set stay chosen.
  if (m_sets.erase(name) == 0) return;
  RepaintLists();
}

// The result

void CBlockSmartSel::RefreshResult() {
  if (m_pGrid == nullptr) return;
  if (m_nMode == 0) {
    // The flag is set before RequestData, so that the request already finds it.
    if (auto* grid = dynamic_cast<CBlockRapidSelGrid*>(m_pGrid)) grid->m_bCriteriaChanged = 1;
    m_pGrid->RequestData();
    return;
  }
  std::vector<std::uint32_t> ids = ScreenLocally(m_chosen);
  // A new name each run, so that the grid takes the board again.
  CBoard board;
  board.className = kResultClass;
  // Successive runs give names ending in 1, 0, 1 and so on, so two boards are used in turn.
  board.boardName = std::string(kDiagnosticBoard) + (s_nBoardFlag == 0 ? "1" : "0");
  s_nBoardFlag = s_nBoardFlag == 0 ? 1 : 0;
  CutResult(ids);
  // The ids are stored before SetBoard, so that they are in place when the grid takes the new
  // name.
  SaveBoardIds(board.className, board.boardName, ids);
  m_pGrid->SetBoard(&board);
}

std::vector<std::uint32_t> CBlockSmartSel::ScreenLocally(const std::vector<CXGCondItem>& conditions) {
  // m_filter is a member that lives on between runs, so the codes and tests of the last run must
  // go first.
  m_filter.Clear();
  // Market conditions take effect through this mask alone, which is why their case in the switch
  // does nothing.
  m_filter.SetKindMask(GetXGMarketMask(conditions));
  for (const CXGCondItem& c : conditions) {
    // For industry, region and concept the code travels in minimum, where Choose put the item's
    // val1. Value tests use minimum as a bound instead and ignore code.
    const auto code = static_cast<std::uint16_t>(c.minimum);
    switch (GetXGCondKind(c)) {
      case XGCondKind::kMarket: break;
      case XGCondKind::kIndustry: m_filter.AddIndustry(code); break;
      case XGCondKind::kRegion: m_filter.AddRegion(code); break;
      case XGCondKind::kConcept: m_filter.AddConcept(code); break;
      case XGCondKind::kValue: {
        const CFieldTest rule{static_cast<std::uint16_t>(c.groupId), c.conditionType, c.minimum, c.maximum};
        if (c.type == 3)
          m_filter.AddExtraTest(rule);
        else
          m_filter.AddMainTest(rule);
        break;
      }
    }
  }
  m_filter.Run();
  return m_filter.GetResult();
}

void CBlockSmartSel::CutResult(std::vector<std::uint32_t>& ids) {
  // Cuts from the middle, keeping the first kKeptFirstIds and the tail. With a limit of 10 and 4
  // kept first, 13 ids would lose positions 4 to 6. kKeptFirstIds must not exceed kMaxResultIds,
  // or the erased range would run past the end.
  if (ids.size() <= kMaxResultIds) return;
  const auto cut = static_cast<std::ptrdiff_t>(ids.size() - kMaxResultIds);
  ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(kKeptFirstIds), ids.begin() + static_cast<std::ptrdiff_t>(kKeptFirstIds) + cut);
}
