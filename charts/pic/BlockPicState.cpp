// The chart's settings record in the page, the stock and period changes, and the pane stack.
#include <algorithm>

#include <fmt/format.h>

#include "calc/model/QRIndBase.h"
#include "charts/pane/ChartPane.h"
#include "charts/pic/BlockPic.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/Buffer.h"
#include "core/streams/BufferNumbers.h"
#include "formula/IndLibrary.h"
#include "formula/StockInd.h"
#include "platform/sys/Profile.h"

namespace {

// Writes and reads the chart's settings record, carries out stock and period changes, and keeps
// the pane stack. SaveState writes a single layout, while LoadState picks a reader by version and
// then finishes through SetStock and ResetContent, as a record alone does not make a usable chart.
// m_nStateFlag decides whether the chart shares its period with the last-chart values and takes
// settings from the profile. Changes to the pane list must keep m_nPaneCount in step and be
// followed by a layout, where LayoutPanesV also rebuilds the splitters that the mouse code drags.
constexpr std::uint16_t kStateVersion = 10;
constexpr int kShanghaiIndex = 1;
constexpr int kShenzhenIndex = 1399001;

}  // namespace

// The order of the writes is the format: LoadState reads the fields back one by one, so a change
// here needs a new kStateVersion and a matching branch there. Saving also updates the panes'
// weights.
void CBlockPic::SaveState(CBuffer& buffer, int key) {
  CBlockWnd::SaveState(buffer, key);
  buffer.WriteShort(kStateVersion);
  buffer.WriteByte(m_bCurrentPanel ? 1 : 0);
  buffer.WriteInt(static_cast<std::uint32_t>(m_nStateFlag));
  buffer.WriteShort(m_nKind);
  buffer.WriteShort(static_cast<std::uint16_t>(m_nSubPeriod));
  buffer.WriteByte(m_nExRights);
  buffer.WriteInt(static_cast<std::uint32_t>(m_nStockId));
  buffer.WriteByte(m_bQuoteHeader);
  buffer.WriteByte(m_bTabStrip);
  buffer.WriteByte(m_bTabStripAlt);
  buffer.WriteString(m_strTemplate);
  // With a template its name is enough, as LoadState rebuilds the panes from it, so the record
  // ends here.
  if (!m_strTemplate.empty()) return;
  const int n = GetPaneCount();
  buffer.WriteShort(static_cast<std::uint16_t>(n));
  for (std::int32_t v : {m_bDrawMA, m_nKLineType, m_bShowMine, m_nReserved, m_bShowMaxMin})
    buffer.WriteInt(static_cast<std::uint32_t>(v));
  buffer.WriteShort(n > 0 ? GetPane(0)->m_nAxisType : 0);
  const int plot = m_rcPlot.bottom - m_rcPlot.top;
  for (auto& pane : m_arrPanes) {
    const int height = pane->m_rcPane.bottom - pane->m_rcPane.top;
    // Weights are thousandths of the plot height: a pane of 150 pixels in a plot of 600 gets 250.
    // A pane without height keeps the weight it has. The division by n below is reached only
    // inside the loop, so there is at least one pane.
    if (plot > 0 && height > 0)
      pane->m_nWeight = height * 1000 / plot;
    else if (pane->m_nWeight == 0)
      pane->m_nWeight = plot / n;
    pane->WriteRecord(buffer);
  }
}

// chartPeriod says whose period the panes get: the chart's own, which records from version 5 on
// have already supplied, or the last chart's for versions 2 to 4, where the kind follows the panes
// in the stream.
void CBlockPic::ReadPaneRecords(CBuffer& buffer, int count, std::uint16_t axisType, bool chartPeriod) {
  const std::int16_t kind =
      chartPeriod ? static_cast<std::int16_t>(m_nKind) : static_cast<std::int16_t>(LastChartKind());
  const std::int16_t sub = chartPeriod ? m_nSubPeriod : LastChartPeriod();
  for (int i = 0; i < count; ++i) {
    auto pane = std::make_unique<CChartPane>();
    pane->m_pChart = this;
    if (i == 0) {
      pane->SetAxisType(axisType, false);
      pane->m_bMain = 1;
    }
    if (i == 1 && IsIntraday()) pane->m_bVolume = 1;
    pane->ReadRecord(buffer);
    pane->SetPeriod(kind, sub);
    pane->m_nIndex = i;
    pane->SyncAxisMode();
    AppendPane(std::move(pane));
    // Updated after each pane, so a record that breaks off leaves a count equal to the panes
    // really read.
    m_nPaneCount = GetPaneCount();
  }
}

void CBlockPic::ReadStateV1(CBuffer& buffer) {
  m_nKLineType = ReadI32(buffer);
  m_nKind = buffer.ReadShort();
  m_nSubPeriod = static_cast<std::int16_t>(buffer.ReadShort());
}

// The flag comes first and decides what follows: at 0 an axis type and n pane records, otherwise
// only the count is kept.
void CBlockPic::ReadStateV2To4(CBuffer& buffer, int version) {
  m_nStateFlag = ReadI32(buffer);
  const std::uint16_t n = buffer.ReadShort();
  m_bDrawMA = ReadI32(buffer);
  m_nKLineType = ReadI32(buffer);
  m_bShowMine = ReadI32(buffer);
  m_nReserved = ReadI32(buffer);
  m_bShowMaxMin = ReadI32(buffer);
  if (version >= 4) m_bTabStrip = buffer.ReadByte();
  m_nPaneCount = n;
  if (m_nStateFlag == 0) {
    const std::uint16_t axisType = buffer.ReadShort();
    m_nPaneCount = 0;
    ReadPaneRecords(buffer, n, axisType, false);
  }
  m_nKind = buffer.ReadShort();
  m_nSubPeriod = static_cast<std::int16_t>(buffer.ReadShort());
  const std::uint8_t exRights = buffer.ReadByte();
  // The byte is read in either case to keep the place in the stream. With the flag set,
  // ResetContent takes the value from the profile for charts of style 0.
  if (m_nStateFlag == 0) m_nExRights = exRights;
}

void CBlockPic::ReadStateV5To10(CBuffer& buffer, int version) {
  if (version >= 8) m_bCurrentPanel = buffer.ReadByte() != 0;
  // Version 10 has the flag here. For versions 5 to 9 LoadState reads it after the template name,
  // and only when that name is empty.
  if (version >= 10) m_nStateFlag = ReadI32(buffer);
  m_nKind = buffer.ReadShort();
  m_nSubPeriod = static_cast<std::int16_t>(buffer.ReadShort());
  m_nExRights = buffer.ReadByte();
}

// Returns the base class's result if it is not 0, -1 for a record that ends early, and 0 when
// done; other stream errors pass on to the caller. After -1 the fields read so far stay, and
// neither SetStock nor ResetContent has run.
int CBlockPic::LoadState(CBuffer& buffer, int key) {
  const int base = CBlockWnd::LoadState(buffer, key);
  if (base != 0) return base;
  DeleteAllPanes();
  m_nPaneCount = 0;
  // Kept apart from m_nStockId, because SetStock does nothing when the two are already equal.
  std::int32_t stock = m_nStockId;
  bool hasTemplate = false;
  try {
    const std::uint16_t version = buffer.ReadShort();
    if (version <= 1) {
      ReadStateV1(buffer);
      stock = ReadI32(buffer);
    } else if (version <= 4) {
      ReadStateV2To4(buffer, version);
      stock = ReadI32(buffer);
      if (version >= 3) m_bQuoteHeader = buffer.ReadByte();
    } else {
      ReadStateV5To10(buffer, version);
      stock = ReadI32(buffer);
      m_bQuoteHeader = buffer.ReadByte();
      if (version >= 7) m_bTabStrip = buffer.ReadByte();
      // In a version 10 record this is the m_bTabStripAlt byte. It is read only to step over it,
      // and the field starts at 0.
      if (version >= 6) buffer.ReadByte();
      m_bTabStripAlt = 0;
      buffer.ReadString(m_strTemplate);
      hasTemplate = !m_strTemplate.empty();
      if (!hasTemplate) {
        if (version < 10) m_nStateFlag = ReadI32(buffer);
        const std::uint16_t n = buffer.ReadShort();
        m_bDrawMA = ReadI32(buffer);
        m_nKLineType = ReadI32(buffer);
        m_bShowMine = ReadI32(buffer);
        m_nReserved = ReadI32(buffer);
        m_bShowMaxMin = ReadI32(buffer);
        // Version 6 has this byte after the five integers; from version 7 on it comes before the
        // template name.
        if (version == 6) m_bTabStrip = buffer.ReadByte();
        // Up to version 8 a set flag means that only the count was stored; from version 9 on the
        // pane records follow whatever the flag.
        if (m_nStateFlag != 0 && version <= 8) {
          m_nPaneCount = n;
        } else {
          const std::uint16_t axisType = buffer.ReadShort();
          ReadPaneRecords(buffer, n, axisType, true);
        }
      }
    }
    if (m_nKLineType == 4) m_nKLineType = 0;
  } catch (const CStreamError& e) {
    if (!e.IsShortData()) throw;
    // Repeated from the end of the try block, which a short record does not reach.
    if (m_nKLineType == 4) m_nKLineType = 0;
    return -1;
  }
  if (hasTemplate) {
    m_nStockId = stock;
    LoadCurrentTemplate();
    // The template was loaded with the new stock in place; clearing the id makes SetStock see a
    // change and do its full work.
    m_nStockId = 0;
  }
  if (GoodsFind(static_cast<SecurityId>(stock)) == nullptr) stock = kShanghaiIndex;
  SetStock(stock, nullptr);
  ResetContent();
  return 0;
}

BOOL CBlockPic::SetStock(int stockId, const CBoard* board) {
  if (stockId == m_nStockId) return TRUE;
  // Read before the base class changes the stock, as MoveReplayTo needs the one left behind.
  const int old = m_nStockId;
  CBlockWnd::SetStock(stockId, board);
  // A replaying chart replays the new stock's day at the same clock.
  if (m_bInReplay) ClearData();
  MoveReplayTo(old);
  if (m_pInfoStrip != nullptr) m_pInfoStrip->FollowStock(stockId);
  // The past days plus the current one, each in full: 240 minutes a day and m_nDays = 4 give 1200.
  if (IsIntraday()) m_nVisible = GetMinutesPerDay() * (m_nDays + 1);
  m_calcVtc.m_nStockId = static_cast<std::uint32_t>(stockId);
  const CGoods* goods = GoodsFind(static_cast<SecurityId>(stockId));
  // A name containing ST gets the 5% daily price limit; other stocks, and an id that is not found,
  // get 10%.
  m_calcVtc.m_dLimitRatio = goods != nullptr && goods->GetName().find("ST") != std::string::npos ? 0.05 : 0.1;
  if (stockId == kShanghaiIndex || stockId == kShenzhenIndex) LoadMainIndicator();
  ResetForPeriod();
  ReloadOverlays();
  LoadDrawTools();
  // ClearData emptied the chart above, so the replayed bars are filled in again once the period
  // reset is done.
  if (m_bInReplay) FillReplay();
  return TRUE;
}

// Settles what a record or a new period leaves open: the visible width, the pane count and the
// ex-rights setting. Outside intraday the width is the last requested count, or 100 if there is
// none.
void CBlockPic::ResetContent() {
  m_nVisible = IsIntraday()               ? GetMinutesPerDay() * (m_nDays + 1)
               : LastRequestedCount() > 0 ? LastRequestedCount()
                                          : 100;
  if (m_nStateFlag) ChangePeriod(static_cast<std::int16_t>(LastChartKind()), LastChartPeriod());
  if (m_cStyle != 0) {
    m_nPaneCount = 2;
    m_nExRights = 2;
  } else {
    const std::string section = GetSkinGroupName();
    // A count of 0 means nothing has set the number of panes yet, so the profile decides, with 2
    // for intraday and 3 otherwise as defaults.
    if (m_nPaneCount == 0) m_nPaneCount = GetProfileInt(section, "ChartNum", IsIntraday() ? 2 : 3);
    if (m_nStateFlag) m_nExRights = static_cast<std::uint8_t>(GetProfileInt(section, "CQ", 2));
  }
  BuildQuoteCells();
  SyncInfoStripCategory();
  GetLayoutPath();
}

void CBlockPic::ChangePeriod(std::int16_t kind, std::int16_t sub) {
  if (kind == static_cast<std::int16_t>(m_nKind) && sub == m_nSubPeriod) return;
  const bool wasIntraday = IsIntraday();
  m_nKind = static_cast<std::uint16_t>(kind);
  m_nSubPeriod = sub;
  // These shared values are what ResetContent later hands back to ChangePeriod for a chart with
  // the flag set.
  if (m_nStateFlag) {
    LastChartKind() = m_nKind;
    LastChartPeriod() = sub;
  }
  if (IsIntraday()) {
    m_nVisible = GetMinutesPerDay() * (m_nDays + 1);
    m_bSecondAxis = 0;
  }
  SyncInfoStripCategory();
  GetLayoutPath();
  // Within the same family only the panes are stacked again; crossing between intraday and the
  // other kinds needs the whole layout.
  if (wasIntraday == IsIntraday())
    LayoutPanesV();
  else
    RecalcLayout();
  ResetForPeriod();
  Refresh();
  ReloadOverlays();
  LoadDrawTools();
  Repaint();
}

// Unlike ChangePeriod it runs ResetContent, so width and pane count are settled anew, and it does
// the full layout in each case.
void CBlockPic::SetPeriod(std::int16_t kind, std::int16_t sub) {
  if (kind == static_cast<std::int16_t>(m_nKind) && sub == m_nSubPeriod) return;
  m_nKind = static_cast<std::uint16_t>(kind);
  m_nSubPeriod = sub;
  ResetContent();
  ResetForPeriod();
  Refresh();
  ReloadOverlays();
  LoadDrawTools();
  RecalcLayout();
  Repaint();
}

// Stacks the visible panes by weight, and the last one takes the rest down to the plot's bottom,
// so rounding leaves no gap. Weights of 500, 200 and 200 in 450 pixels give 250, 100 and 100.
// Under 10 pixels the old rectangles and splitters stay.
void CBlockPic::LayoutPanesV() {
  const int height = m_rcPlot.bottom - m_rcPlot.top;
  if (height < 10) return;
  unsigned sum = 0;
  std::vector<CChartPane*> shown;
  for (auto& pane : m_arrPanes) {
    // Hidden panes count in the sum too. A negative weight counts as 0, as it would wrap in the
    // unsigned sum.
    sum += static_cast<unsigned>(std::max(pane->m_nWeight, 0));
    if (!pane->m_bHidden) shown.push_back(pane.get());
  }
  int top = m_rcPlot.top;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    CChartPane* pane = shown[i];
    int bottom = m_rcPlot.bottom;
    if (i + 1 < shown.size() && sum != 0)
      bottom = top + static_cast<int>(static_cast<unsigned>(std::max(pane->m_nWeight, 0)) *
                                      static_cast<unsigned>(height) / sum);
    pane->m_rcPane = CRect(m_rcPlot.left, top, m_rcPlot.right, bottom);
    if (sum != 0) top = bottom;
    pane->Layout();
  }
  m_arrSplitters.clear();
  // The old index pointed into the list just cleared.
  m_nPressedSplitter = -1;
  if (m_nSoloPane > 0) return;
  for (std::size_t j = 1; j < shown.size(); ++j) {
    CDrawItem item;
    item.m_nOrientation = 1;
    // The grab rectangle spans both neighbours, while m_nPos is the edge they share.
    item.m_rcGrab = CRect(m_rcClient.left, shown[j - 1]->m_rcPane.top, m_rcClient.right, shown[j]->m_rcPane.bottom);
    item.m_nOwnerIndex = static_cast<int>(j - 1);
    item.m_nPos = shown[j]->m_rcPane.top;
    m_arrSplitters.push_back(item);
  }
}

void CBlockPic::RebuildPanes() {
  LayoutPanesV();
  for (auto& pane : m_arrPanes) {
    pane->AllocIndicator();
    pane->Recalc(m_nFirstValid, m_nEndValid);
  }
  RelayoutPanes();
  Repaint();
}

// Pane 0 is never removed, only given another indicator, so the chart keeps its main pane. An
// index out of range does nothing.
void CBlockPic::DeletePane(int index) {
  if (index < 0 || index >= GetPaneCount()) return;
  if (index == 0) {
    ApplyIndicatorToPane(GetPane(0), "");
  } else {
    m_arrPanes.erase(m_arrPanes.begin() + index);
    m_nPaneCount = GetPaneCount();
    // With three panes and the last one selected, deleting a pane moves the selection from 2 to 1.
    m_nSelPane = std::min(m_nSelPane, m_nPaneCount - 1);
    RenumberPanes();
    // Indexes have shifted, so a solo pane chosen by index is given up and the visibility worked
    // out again.
    if (m_nSoloPane != -1) {
      m_nSoloPane = -1;
      UpdatePaneVisibility();
    }
    RecalcLayout();
  }
  Repaint();
  MarkLayoutChanged();
}

// A main-chart formula goes to pane 0, any other to a new pane at the end, or into the last pane
// once there are six. An unknown name changes nothing.
void CBlockPic::ShowIndicator(const std::string& name) {
  CStockInd formula;
  if (!IndLibrary().CopyFormula(0, name, formula)) return;
  CChartPane* pane = nullptr;
  bool added = false;
  if (formula.m_bMainChart != 0) {
    if (m_arrPanes.empty()) return;
    pane = GetPane(0);
  } else if (GetPaneCount() == 6) {
    pane = GetPane(5);
  } else {
    auto fresh = std::make_unique<CChartPane>();
    fresh->m_pChart = this;
    fresh->m_nWeight = 200;
    fresh->m_nIndex = GetPaneCount();
    fresh->SyncAxisMode();
    // The raw pointer stays good after the move below, which passes on ownership but leaves the
    // pane where it is.
    pane = fresh.get();
    AppendPane(std::move(fresh));
    m_nPaneCount = GetPaneCount();
    added = true;
  }
  m_nSelPane = pane->m_nIndex;
  ApplyIndicatorToPane(pane, name);
  if (added) LayoutPanesV();
  Repaint();
  MarkLayoutChanged();
}

// For an indicator on pane 0, DeletePane replaces the indicator and the pane stays.
void CBlockPic::ToggleIndicator(const std::string& name) {
  const int index = FindPaneByIndicator(name);
  if (index >= 0)
    DeletePane(index);
  else
    ShowIndicator(name);
}

// Starts from an empty list each time, so an m_bQuoteHeader other than 1 leaves no cells. The
// first four fields are bold.
void CBlockPic::BuildQuoteCells() {
  m_arrQuoteCells.clear();
  if (m_bQuoteHeader != 1) return;
  int index = 0;
  for (int field : {-1, 4, -120, -140, 2, 3, 0, 1}) {
    CFieldCell& cell = m_arrQuoteCells.emplace_back();
    cell.id = static_cast<std::uint32_t>(m_nStockId);
    cell.fieldId = static_cast<std::int16_t>(field);
    cell.bold = index++ < 4 ? 1 : 0;
  }
  LayoutQuoteCells();
}

// A chart changed by hand no longer matches its template. Dropping the name makes SaveState write
// the panes out in full.
void CBlockPic::MarkLayoutChanged() {
  if (!m_strTemplate.empty()) m_strTemplate.clear();
  RepaintStrip();
}
