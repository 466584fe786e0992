/*
 * Opens one top-level window that fills a sortable list with shares from the goods table and a
 * parameter box from a formula, and describes the live window as JSON. Opening creates the
 * controls, fills the list while the goods table is locked for reading, and then puts the list in
 * its scroll frame. The state is read back from the controls at each call, so a sort, a scroll or
 * an edited parameter shows up in it. The window object sits in a function-local static, and a
 * null window handle marks it as closed.
 */
#include "app/probe/StatListProbe.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "formula/IndLibrary.h"
#include "formula/ParamSources.h"
#include "formula/StockInd.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/RangeCtrls.h"
#include "skin/controls/ParamScrollBox.h"
#include "skin/fonts/SharedFonts.h"
#include "skin/lists/TestListCtrl.h"
#include "skin/scrollbar/ScrollFrame.h"

namespace {

// Upper limit for the list as a whole, shared by both passes of Fill.
constexpr int kProbeRows = 400;
constexpr UINT kProbeListId = 1201;
// The values are column indices, so their order must match the columns array in Open and the order
// in which State writes the cells.
enum ProbeColumn { kProbeNo, kProbeCode, kProbeName, kProbeChange, kProbeVolume };

// Gives left, top, right and bottom in screen coordinates. The result goes into the JSON as it
// stands, so a window without a handle yields the bare word null.
std::string ProbeRect(const CWnd& wnd) {
  if (wnd.GetSafeHwnd() == nullptr) return "null";
  CRect r;
  wnd.GetWindowRect(&r);
  return fmt::format("[{},{},{},{}]", r.left, r.top, r.right, r.bottom);
}

// Escapes quotes and backslashes and turns control characters into spaces, so a line break in a
// cell becomes blanks and the JSON stays on one line.
std::string ProbeQuoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    // The cast matters where char is signed: the bytes of Chinese text would be negative there,
    // compare below 0x20 and be replaced by spaces.
    out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
  }
  return out + "\"";
}

class CStatListProbeWindow : public CWnd {
 public:
  CTestListCtrl list;
  CScrollFrame frame;
  CParamScrollBox box;
  CEdit templateEdit;
  CSpinButtonCtrl templateSpin;
  CStockInd indicator;

  // Returns FALSE only when the top-level window cannot be created. A formula that is not found or
  // whose parameters do not parse leaves the box without an indicator, and the window still opens.
  BOOL Open() {
    if (!CreateEx(0, nullptr, "统计列表", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(200, 120, 980, 700), nullptr, 0))
      return FALSE;
    SetFont(SharedFonts().Font(CSharedFonts::kTextFont), FALSE);
    list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | LVS_REPORT | LVS_SHOWSELALWAYS,
                CRect(8, 8, 772, 400), this, kProbeListId);
    const struct {
      const char* caption;
      int width, sortType;
      std::uint16_t attribute;
    } columns[] = {{"序号", 60, 1, 29}, {"代码", 90, 1, 18}, {"名称", 120, 0, 0},
                   {"涨跌幅%", 110, 2, 34}, {"总手\r\n(成交量)", 140, 1, 100}};
    // The loop index is both the column number and the position in the array, so a new column
    // needs an entry here, a ProbeColumn value and a higher bound here and in State.
    for (int c = 0; c < 5; ++c) {
      list.InsertColumn(c, columns[c].caption, c == kProbeName ? LVCFMT_LEFT : LVCFMT_RIGHT, columns[c].width);
      list.SetHeaderColumnFormat(c, columns[c].sortType, c == kProbeNo ? 0 : 1);
      list.SetHeaderColumnAttr(c, columns[c].attribute);
    }
    list.SetHeaderColumn(kProbeChange, kProbeVolume, "今日行情", 1);
    list.AllowMultiKeySort(TRUE);
    list.m_nNumberColumn = kProbeNo;
    list.HighlightSortedColumn(TRUE, FALSE);
    Fill();
    SkinWndScroll(&frame, &list);
    // MoveWindow takes a width and a height: 764 by 392 at (8, 8) covers the rectangle from (8, 8)
    // to (772, 400) in which the list was created.
    frame.MoveWindow(8, 8, 764, 392);
    list.PostRefresh();

    // The edit and the spin button are created without WS_VISIBLE, as they serve only as templates
    // handed to the box below.
    templateEdit.Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, CRect(0, 0, 40, 20), this, 1100);
    templateSpin.Create(WS_CHILD | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_AUTOBUDDY, CRect(0, 0, 14, 20), this, 1101);
    box.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(8, 410, 772, 570), this, 1003);
    box.CreateInner();
    std::string message;
    int errorStart = 0;
    int errorEnd = 0;
    // The order of the tests matters: CopyFormula fills the indicator, and only then is there a
    // parameter string to parse. A result of 0 from Str2Param counts as success.
    if (IndLibrary().CopyFormula(0, "MACD", indicator) &&
        indicator.Str2Param(indicator.m_strParam, message, errorStart, errorEnd) == 0) {
      CStockIndParamSource source(indicator);
      box.SetIndicator(this, Description(), source, &templateEdit, &templateSpin);
    }
    return TRUE;
  }

  // The indicator's parameter help, or one naming each parameter when it has none.
  std::string Description() const {
    if (!indicator.m_strParamHelp.empty()) return indicator.m_strParamHelp;
    std::string text = indicator.m_strName + " " + indicator.m_strDescribe + "的参数:";
    // Stops after nine parameters, so the number behind PARAM# stays a single digit; the first one
    // gets PARAM#1.
    for (std::size_t i = 0; i < indicator.m_arrParam.size() && i < 9; ++i)
      text += fmt::format("{}{} PARAM#{}      日,", i == 0 ? "" : " ", indicator.m_arrParam[i].m_strName, i + 1);
    return text + "修改后按确定生效。";
  }

  // The shared lock is held over both passes, because the goods pointers and the count come
  // straight from the table. It is released by hand, so an early return added here must unlock
  // first.
  void Fill() {
    CGoodsTable& table = GoodsTable();
    table.Lock().LockShared();
    // The shares with quotes first, then others, whose quotes the screens have not asked for yet.
    int row = 0;
    // The row number runs on from the first pass into the second: with 300 quoted shares, at most
    // 100 unquoted ones follow.
    for (const bool quoted : {true, false}) {
      for (std::size_t i = 0; i < table.GetCount() && row < kProbeRows; ++i) {
        CGoods* goods = table.GetAt(i);
        if (goods == nullptr || !IsAShareId(goods->GetId()) || goods->GetName().empty()) continue;
        // A nonzero field 4 is what counts as having quotes.
        if ((goods->GetFieldValue(4) != 0) != quoted) continue;
        list.InsertItem(row, std::to_string(row + 1));
        list.SetItemText(row, kProbeCode, goods->GetCode6());
        list.SetItemText(row, kProbeName, goods->GetName());
        // Rounds to two decimals: 1234 gives 123.4, then 123, then 1.23. A small negative value
        // such as -4 rounds to negative zero, which the comparison in the next line turns into 0.0
        // so that it does not print as -0.00.
        const double change = std::round(static_cast<double>(goods->GetFieldValue(-140)) / 10) / 100;
        list.SetItemText(row, kProbeChange, fmt::format("{:.2f}", change == 0 ? 0.0 : change));
        // Integer division drops the remainder, so 12345 is shown as 123.
        list.SetItemText(row, kProbeVolume, std::to_string(goods->GetFieldValue(500) / 100));
        list.SetItemData(row, static_cast<UINT_PTR>(row));
        ++row;
      }
    }
    table.Lock().UnlockShared();
  }

  std::string State() {
    std::string header;
    CHeaderCtrl& h = list.GetHeader();
    for (int c = 0; c < h.GetItemCount(); ++c) {
      CRect r;
      h.GetItemRect(c, &r);
      // Item rectangles are relative to the header, so they are converted to match the screen
      // coordinates of the other parts.
      h.ClientToScreen(&r);
      header += fmt::format("{}[{},{},{},{}]", c == 0 ? "" : ",", r.left, r.top, r.right, r.bottom);
    }
    std::string rows;
    const int top = list.GetTopIndex();
    // Reports at most 40 rows from the first visible one: with 400 rows and top at 390, rows 390
    // to 399 are written.
    for (int r = top; r < std::min(list.GetItemCount(), top + 40); ++r) {
      rows += r == top ? "[" : ",[";
      for (int c = 0; c < 5; ++c) rows += (c == 0 ? "" : ",") + ProbeQuoted(list.GetItemText(r, c));
      rows += "]";
    }
    std::string keys;
    for (const CTestSortKey& k : list.GetHeader().SortKeys())
      keys += fmt::format("{}[{},{}]", keys.empty() ? "" : ",", k.column, k.direction);
    std::string edits;
    for (const auto& control : box.Rows()) {
      // The box's rows hold controls of several kinds; only the edits are reported.
      if (dynamic_cast<CEdit*>(control.get()) == nullptr) continue;
      edits += fmt::format(R"({}{{"id":{},"text":{},"rect":{}}})", edits.empty() ? "" : ",", control->GetDlgCtrlID(),
                           ProbeQuoted(control->GetWindowText()), ProbeRect(*control));
    }
    // Doubled braces stand for literal ones in the format string. The header, rows, keys and edits
    // are JSON fragments already, so they go in without quoting.
    return fmt::format(
        R"({{"rect":{},"rowCount":{},"top":{},"header":[{}],"headerHeight":{},"rows":[{}],"keys":[{}],"vbar":{{"rect":{},"visible":{},"pos":{},"max":{}}},"hbar":{{"rect":{},"visible":{}}},"box":{{"rect":{},"text":{},"edits":[{}]}}}})",
        ProbeRect(*this), list.GetItemCount(), top, header, [&] { CRect r; h.GetWindowRect(&r); return r.Height(); }(),
        rows, keys, ProbeRect(frame.m_vertical), frame.m_vertical.IsWindowVisible() ? "true" : "false",
        frame.m_vertical.GetState().nPos, frame.m_vertical.GetState().nMax, ProbeRect(frame.m_horizontal),
        frame.m_horizontal.IsWindowVisible() ? "true" : "false", ProbeRect(box), ProbeQuoted(box.Inner().ShownText()),
        edits);
  }
};

std::unique_ptr<CStatListProbeWindow>& ProbeWindow() {
  static std::unique_ptr<CStatListProbeWindow> window;
  return window;
}

}  // namespace

void OpenStatListProbe(CWnd*) {
  auto& window = ProbeWindow();
  // A closed window leaves its object behind with a null handle; the code then falls through and
  // replaces it with a new one.
  if (window != nullptr && window->GetSafeHwnd() != nullptr) {
    window->SetForegroundWindow();
    return;
  }
  window = std::make_unique<CStatListProbeWindow>();
  // Drops the object after a failed creation, so the holder is empty again and the next call
  // starts afresh.
  if (!window->Open()) window.reset();
}

std::string StatListProbeState() {
  auto& window = ProbeWindow();
  if (window == nullptr || window->GetSafeHwnd() == nullptr) return "null";
  return window->State();
}
