// The page files the program ships: laid out as the terminal's pages are, with plain panels
// standing in for the panels of kinds that are not built yet.
#include "app/pages/install/ShippedPages.h"

#include <functional>
#include <initializer_list>

#include "app/pages/view/PageNames.h"
#include "app/pages/view/StockBaseView.h"
#include "charts/pic/BlockPic.h"
#include "core/goods/Folders.h"
#include "core/goods/GoodsFields.h"
#include "core/streams/Buffer.h"
#include "formula/smartsel/BlockSmartSel.h"
#include "info/hosts/BlockInfoTab.h"
#include "info/list/BlockInfo.h"
#include "info/list/BlockInfoEx.h"
#include "panels/base/BlockWnd.h"
#include "panels/frame/BlockFrame.h"
#include "panels/frame/SubPanelRegistry.h"
#include "panels/grid/BlockStockList.h"
#include "panels/sectors/BlockSectorList.h"
#include "panels/tabbar/BlockTab.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Path.h"
#include "platform/base/VirtualKeys.h"

namespace {
// Follow flags of a panel.
constexpr std::int32_t kFollowStock = 1;
constexpr std::int32_t kFollowBoard = 2;
// The Level-2 panel of the analysis pages under the order book: the tick trades.
constexpr std::uint16_t kPanelTickList = 102;
// The price table: the day's volume at each price.
constexpr std::uint16_t kPanelPriceTable = 104;
// The industry ranking of the stock's market.
constexpr int kSubTypeIndustryRank = 114;
// The price ladders of the Level-2 pages: the book's (盘口) and the queues' (矩阵).
constexpr int kSubTypeDepthMatrix = 105;
constexpr int kSubTypeQueueMatrix = 107;
// The Level-2 statistics beside the five levels and the cancellation rankings beside the trades.
constexpr int kSubTypeTickStat = 116;
constexpr int kSubTypeSizeStat = 117;
constexpr int kSubTypeCancel = 108;
constexpr int kSubTypeCancelTotal = 109;
// The page panels of the Level-2 lists.
constexpr std::uint16_t kPanelBigOrder = 7;
constexpr std::uint16_t kPanelBigStock = 8;
constexpr std::uint16_t kPanelFocus = 27;
constexpr std::uint16_t kPanelZLRank = 28;
constexpr std::uint16_t kPanelZLFlow = 33;

struct Builder {
  CStockBaseView& view;
  int nextId = 0;

  CBlockWnd* Panel(CPageNode& node, std::int32_t follow, std::uint16_t type = 0) {
    CBlockWnd* panel = node.CreatePanel(type);
    if (panel == nullptr) return nullptr;
    panel->m_nWndId = ++nextId;
    panel->m_nFollowFlags = follow;
    for (int& m : panel->m_margins) m = 1;
    for (int& b : panel->m_borders) b = 1;
    return panel;
  }
  // A Level-2 panel that follows the stock; its record names security id 1 until the page's stock
  // arrives (as reading a record of an unknown stock leaves it).
  void Level2Panel(CPageNode& node, std::uint16_t type) {
    if (CBlockWnd* panel = Panel(node, kFollowStock, type)) panel->m_nStockId = 1;
  }
  // A panel frame of sub-panels that follows the stock (its caption's first two buttons show the
  // first and the second by sub-type), the first one shown.
  CBlockFrame* Tabs(CPageNode& node, std::initializer_list<int> subTypes) {
    auto* frame = static_cast<CBlockFrame*>(Panel(node, kFollowStock, 100));
    if (frame == nullptr) return nullptr;
    CBlockWnd* first = nullptr;
    for (const int subType : subTypes) {
      CBlockWnd* made = AddSubPanel(*frame, subType);
      if (first == nullptr) first = made;
    }
    if (first != nullptr) frame->SelectSubPanel(first);
    return frame;
  }
  // The order book beside a chart: a panel frame with the quote strip over the five levels and
  // their trades; on the Level-2 pages the book's price ladder is its first sub-panel (盘口).
  void OrderBook(CPageNode& node, bool level2) {
    auto* frame = static_cast<CBlockFrame*>(Panel(node, kFollowStock, 100));
    if (frame == nullptr) return;
    frame->m_nStripMode = 1;
    frame->SetStripMode(1, FALSE);
    // A loaded frame shows its first sub-panel: the ladder where there is one.
    CBlockWnd* ladder = level2 ? AddSubPanel(*frame, kSubTypeDepthMatrix) : nullptr;
    CBlockWnd* levels = AddSubPanel(*frame, kSubTypeFiveLevel);
    frame->SelectSubPanel(ladder != nullptr ? ladder : levels);
  }
  CBlockWnd* AddSubPanel(CBlockFrame& frame, int subType) {
    std::unique_ptr<CBlockWnd> sub = CreateSubBlock(subType);
    if (sub == nullptr) return nullptr;
    sub->m_nStockId = 1;
    return frame.GetSubPanel(frame.AddSubPanel(std::move(sub)));
  }
  // A panel frame of one sub-panel of the stock.
  void FrameOf(CPageNode& node, int subType) {
    auto* frame = static_cast<CBlockFrame*>(Panel(node, kFollowStock, 100));
    if (frame == nullptr) return;
    if (CBlockWnd* sub = AddSubPanel(*frame, subType)) frame->SelectSubPanel(sub);
  }
  // Under the order book: the tick trades, with the stock's industry ranking a tab away; on the
  // Level-2 pages the queue ladder (矩阵) is that tab and the ranking the next sub-panel.
  void StockTabs(CPageNode& node, bool level2) {
    auto* frame = static_cast<CBlockFrame*>(Panel(node, kFollowStock, 100));
    if (frame == nullptr) return;
    CBlockWnd* ticks = AddSubPanel(*frame, kPanelTickList);
    if (level2) AddSubPanel(*frame, kSubTypeQueueMatrix);
    AddSubPanel(*frame, kSubTypeIndustryRank);
    if (ticks != nullptr) frame->SelectSubPanel(ticks);
  }
  // The concept boards; the current one's stocks are shown by the panel with window id `follower`.
  CBlockSectorList* SectorList(CPageNode& node) {
    auto* list = static_cast<CBlockSectorList*>(Panel(node, 0, CBlockSectorList::kType));
    if (list == nullptr) return nullptr;
    sectorLists.push_back(list);
    list->ResetColumns();
    return list;
  }
  std::vector<const CBlockSectorList*> sectorLists;
  // The quote lists made, whose settings ship in files of their own.
  std::vector<const CBlockStockList*> lists;
  // The quote list of the A-share board, sorted by the server on the change.
  CBlockStockList* QuoteList(CPageNode& node) {
    auto* grid = static_cast<CBlockStockList*>(Panel(node, kFollowBoard, 2));
    if (grid == nullptr) return nullptr;
    lists.push_back(grid);
    grid->m_board.className = "系统板块类";
    grid->m_board.boardName = "A股板块";
    grid->m_board.categoryMask = 0x12002002;
    grid->m_board.sortField = 4;
    grid->m_board.sortDirection = 255;
    // The default columns with the stock code beside the name, sorted by the latest price.
    grid->AddDefaultColumns();
    auto code = std::make_unique<CGridEntry>();
    code->m_nFieldId = -2;
    code->m_nWidth = static_cast<std::uint16_t>(GetFieldWidth(-2));
    grid->m_columns.insert(grid->m_columns.begin() + 1, std::move(code));
    for (std::size_t i = 0; i < grid->m_columns.size(); ++i)
      if (grid->m_columns[i]->m_nFieldId == 4) grid->m_nSortColumn = static_cast<std::int16_t>(i);
    // Enter or a double click on a row opens its stock's analysis page, in the chart period last
    // used.
    CWndEvent open;
    open.eventKey = 1;
    open.actionKind = 1;
    open.target = kStockAnalysisPage;
    grid->AddWndEvent(open);
    return grid;
  }
  // Splits a fresh leaf: first and second sizes, the children filled by the two builders.
  void Split(CPageNode& node, bool sideBySide, int first, int second, const std::function<void(CPageNode&)>& a,
             const std::function<void(CPageNode&)>& b) {
    node.Split(sideBySide, true);
    node.m_nFirstSize = first;
    node.m_nSecondSize = second;
    node.GetLeft()->Clear();
    node.GetRight()->Clear();
    a(*node.GetLeft());
    b(*node.GetRight());
  }
};

// Starts an empty page in the view and returns its root.
CPageNode& Fresh(CStockBaseView& view, std::int32_t flags) {
  view.NewPage();
  CPageNode& root = *view.GetPageRoot();
  root.Clear();
  root.m_nPageFlags = flags;
  root.m_nStockId = kStockIdAfterRead;
  root.m_board = CBoard();
  root.m_board.SetSystemType(10);
  root.m_pageEvents.clear();
  view.m_nSplitterLock = 1;
  view.m_nBkStyle = 0;
  const std::int32_t margins[4] = {10, 10, 10, 0};
  std::copy(std::begin(margins), std::end(margins), view.m_bkMargins);
  return root;
}

std::string Bytes(const CStockBaseView& view) {
  CBuffer buffer;
  view.WritePageBytes(buffer);
  return std::string(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetLength());
}

// The own files of the page's quote lists: L2Charts\<page>.<window id>.
void AddOwnFiles(const Builder& b, int page, std::vector<CShippedPage>& pages) {
  for (const CBlockSectorList* list : b.sectorLists) {
    CBuffer image;
    list->WriteFields(image);
    pages.push_back({std::to_string(page) + "." + std::to_string(list->m_nWndId),
                     std::string(reinterpret_cast<const char*>(image.GetData()), image.GetLength())});
  }
  for (const CBlockStockList* list : b.lists) {
    CBuffer image;
    list->WriteOwnFile(image);
    pages.push_back({std::to_string(page) + "." + std::to_string(list->m_nWndId),
                     std::string(reinterpret_cast<const char*>(image.GetData()), image.GetLength())});
  }
}

// An entry of the page list: opens the page with the page's stock, on that key when one is given.
CWndEvent PageEntry(int page, const char* title, UINT key = 0) {
  CWndEvent e;
  e.eventKey = key != 0 ? 3 : 0;
  e.actionKind = 1;
  e.target = -page;
  e.reserved1 = static_cast<std::int32_t>(key);
  e.text = title;
  return e;
}

// The pages of a stock that F1, F2 and F10 open on each other and on its analysis pages: the tick
// trades, the price table and the company information.
struct StockPageKey {
  int page;
  const char* title;
  UINT key;
};
constexpr StockPageKey kStockPageKeys[] = {
    {1000, "成交明细", VK_F1}, {1100, "分价表", VK_F2}, {666, "个股资料", VK_F10}};

// The keys of the other stock pages, after the page's own entries.
void AddStockPageKeys(CPageNode& root, int page) {
  for (const StockPageKey& k : kStockPageKeys)
    if (k.page != page) root.m_pageEvents.push_back(PageEntry(k.page, k.title, k.key));
}

// A page of one panel of the stock beside its order book: the tick trades, the price table.
std::string StockListPage(CStockBaseView& view, int page, std::uint16_t panelType) {
  CPageNode& root = Fresh(view, 1);
  AddStockPageKeys(root, page);
  Builder b{view};
  b.Split(
      root, true, 700, 300, [&](CPageNode& n) { b.Level2Panel(n, panelType); },
      [&](CPageNode& n) { b.OrderBook(n, false); });
  root.m_nWndIdCounter = b.nextId;
  view.m_nPageNumber = page;
  return Bytes(view);
}

// The chart panel of a page: today's minutes or day bars. The chart of a stock's analysis page
// follows the period last chosen (the K-line page shows the period chosen on the intraday page);
// the others keep theirs. Its record goes through a load as a page file does, so the file is what
// a load writes back.
void Chart(Builder& b, CPageNode& node, bool intraday, bool followsPeriod = false) {
  auto* chart = static_cast<CBlockPic*>(b.Panel(node, kFollowStock, 21));
  if (chart == nullptr) return;
  chart->m_nKind = intraday ? kChartIntraday : kChartDayBars;
  chart->m_nSubPeriod = intraday ? 0 : 1;
  chart->m_nStateFlag = followsPeriod ? 1 : 0;
  for (int pass = 0; pass < 2; ++pass) {
    CBuffer record;
    chart->SaveState(record, 0);
    chart->LoadState(record, 0);
  }
}

// A stock's analysis page: the chart beside a column of the order book (a panel frame) over the
// tick trades. The Level-2 pages add the price ladders to the frames, the K-line page the chip
// distribution right of its chart, and the shares with Level-2 data the day's order statistics
// (龙虎看盘 and 成交统计 in one frame) and the stock's big trades.
std::string AnalysisPage(CStockBaseView& view, int page, bool level2) {
  CPageNode& root = Fresh(view, 1);
  // The page itself, then the other analysis page on F5: the chart's period buttons ask for the
  // second entry when the period they choose is the other page's.
  const int other = page == 444 ? 455 : 444;
  const char* const titles[2] = {"分时走势", "K线分析"};
  root.m_pageEvents.push_back(PageEntry(page, titles[page == 455]));
  root.m_pageEvents.push_back(PageEntry(other, titles[other == 455], VK_F5));
  AddStockPageKeys(root, page);
  Builder b{view};
  const auto chart = [&](CPageNode& n) {
    if (!level2 || page != 455) {
      Chart(b, n, page == 444, true);
      return;
    }
    b.Split(
        n, true, 560, 120, [&](CPageNode& m) { Chart(b, m, false, true); },
        [&](CPageNode& m) { b.FrameOf(m, kSubTypeChip); });
  };
  b.Split(root, true, 680, 320, chart, [&](CPageNode& n) {
    if (!level2) {
      b.Split(
          n, false, 400, 200, [&](CPageNode& m) { b.OrderBook(m, false); }, [&](CPageNode& m) { b.StockTabs(m, false); });
      return;
    }
    b.Split(
        n, false, 300, 500, [&](CPageNode& m) { b.OrderBook(m, true); },
        [&](CPageNode& m) {
          b.Split(
              m, false, 170, 330,
              [&](CPageNode& k) {
                // The stock's name stands in the order book above.
                if (CBlockFrame* stats = b.Tabs(k, {kSubTypeTickStat, kSubTypeSizeStat})) stats->m_bNameStrip = 0;
              },
              [&](CPageNode& k) {
                b.Split(
                    k, false, 220, 110, [&](CPageNode& j) { b.StockTabs(j, true); },
                    [&](CPageNode& j) { b.Level2Panel(j, kPanelBigStock); });
              });
        });
  });
  root.m_nWndIdCounter = b.nextId;
  return Bytes(view);
}

// 板块全景 - 盘口: where the market's large money goes. The main-force net flow of the industries
// over the main-force rankings beside the market's big trades, over the focus lists beside the
// largest and the cumulative cancellations.
std::string MarketLevel2Page(CStockBaseView& view) {
  CPageNode& root = Fresh(view, 0);
  Builder b{view};
  b.Split(
      root, false, 260, 740,
      [&](CPageNode& n) {
        if (CBlockWnd* flow = b.Panel(n, 0, kPanelZLFlow)) {
          flow->m_board.className = "系统板块类";
          flow->m_board.boardName = "行业板块";
          flow->m_board.categoryMask = 0x400000;
          // A click on an industry's name opens its chart.
          CWndEvent open;
          open.eventKey = 1;
          open.actionKind = 1;
          open.target = kStockAnalysisPage;
          flow->AddWndEvent(open);
        }
      },
      [&](CPageNode& n) {
        b.Split(
            n, false, 500, 500,
            [&](CPageNode& m) {
              b.Split(
                  m, true, 620, 380, [&](CPageNode& k) { b.Panel(k, 0, kPanelZLRank); },
                  [&](CPageNode& k) { b.Panel(k, 0, kPanelBigOrder); });
            },
            [&](CPageNode& m) {
              b.Split(
                  m, true, 620, 380, [&](CPageNode& k) { b.Panel(k, 0, kPanelFocus); },
                  [&](CPageNode& k) {
                    b.Split(
                        k, false, 500, 500, [&](CPageNode& j) { b.Panel(j, kFollowStock, kSubTypeCancel); },
                        [&](CPageNode& j) { b.Panel(j, kFollowStock, kSubTypeCancelTotal); });
                  });
            });
      });
  root.m_nWndIdCounter = b.nextId;
  view.m_nPageNumber = 224;
  return Bytes(view);
}

// An information list of the column, title strip and dates shown; Enter opens the text dialog.
void InfoList(Builder& b, CPageNode& node, std::int16_t category) {
  if (auto* list = static_cast<CBlockInfo*>(b.Panel(node, 0, CBlockInfo::kType))) {
    list->SetCategory(category);
    list->m_nStockId = 1;  // as reading a record of an unknown stock leaves it
  }
}
// The tab host of the information page: the experts' columns, one row per author, a tab away
// from the exchange's notices.
void InfoTabs(Builder& b, CPageNode& node) {
  auto* host = static_cast<CBlockInfoTab*>(b.Panel(node, 0, CBlockInfoTab::kType));
  if (host == nullptr) return;
  const char* const captions[2] = {"专家观点", "通知公告"};
  for (std::size_t i = 0; i < host->TabBar().PageTabs().size() && i < 2; ++i)
    host->TabBar().PageTabs()[i]->caption = captions[i];
  host->ExtendedList().SetCategory(801);
  host->List().SetCategory(802);
  for (CBlockInfo* list : {static_cast<CBlockInfo*>(&host->ExtendedList()), &host->List()}) list->m_nStockId = 1;
}
}  // namespace

std::vector<CShippedPage> BuildShippedPages(CStockBaseView& view) {
  std::vector<CShippedPage> pages;
  {
    // The start page: the quote list over the intraday chart of its current stock beside today's
    // news.
    CPageNode& root = Fresh(view, 2);
    Builder b{view};
    CBlockStockList* list = nullptr;
    int chartId = 0;
    b.Split(
        root, false, 430, 170, [&](CPageNode& n) { list = b.QuoteList(n); },
        [&](CPageNode& n) {
          b.Split(
              n, true, 600, 400,
              [&](CPageNode& m) {
                Chart(b, m, true);
                chartId = b.nextId;
              },
              [&](CPageNode& m) { InfoList(b, m, 201); });
        });
    if (list != nullptr) {
      CWndEvent follow;
      follow.eventKey = 2;
      follow.actionKind = 1;
      follow.target = chartId;
      list->AddWndEvent(follow);
    }
    root.m_nWndIdCounter = b.nextId;
    view.m_nPageNumber = 111;
    pages.push_back({"111.CHT", Bytes(view)});
    AddOwnFiles(b, 111, pages);
  }
  for (const char* folder : {"gzqh", "Index", "Level2", "Level1"})
    for (int page : {444, 455})
      pages.push_back({std::string(folder) + "/" + std::to_string(page) + ".CHT",
                       AnalysisPage(view, page, std::string(folder) == "Level2")});
  pages.push_back({"224.CHT", MarketLevel2Page(view)});
  {
    // The leading-indicator page of an index: its chart beside the index quote.
    CPageNode& root = Fresh(view, 1);
    Builder b{view};
    b.Split(
        root, true, 765, 235, [&](CPageNode& n) { Chart(b, n, true); },
        [&](CPageNode& n) { b.Panel(n, kFollowStock); });
    root.m_nWndIdCounter = b.nextId;
    pages.push_back({"333.CHT", Bytes(view)});
  }
  {
    // The multi-stock page: the board handed to the page as 4, 9 or 16 charts.
    CPageNode& root = Fresh(view, 0);
    Builder b{view};
    b.Panel(root, kFollowBoard, 20);
    root.m_nWndIdCounter = b.nextId;
    view.m_nPageNumber = 901;
    pages.push_back({"901.CHT", Bytes(view)});
  }
  {
    // The market overview: the common indices sliding by above the quote list.
    CPageNode& root = Fresh(view, 0);
    Builder b{view};
    b.Split(
        root, false, 200, 400, [&](CPageNode& n) { b.Panel(n, 0, 31); }, [&](CPageNode& n) { b.QuoteList(n); });
    root.m_nWndIdCounter = b.nextId;
    view.m_nPageNumber = 112;
    pages.push_back({"112.CHT", Bytes(view)});
    AddOwnFiles(b, 112, pages);
  }
  {
    // The board monitor: the concept boards beside the quote list of the current board's stocks.
    CPageNode& root = Fresh(view, 0);
    Builder b{view};
    CBlockSectorList* sectors = nullptr;
    int gridId = 0;
    b.Split(
        root, true, 450, 550, [&](CPageNode& n) { sectors = b.SectorList(n); },
        [&](CPageNode& n) {
          b.QuoteList(n);
          gridId = b.nextId;
        });
    if (sectors != nullptr) {
      CWndEvent follow;
      follow.eventKey = 2;
      follow.actionKind = 2;
      follow.target = gridId;
      sectors->AddWndEvent(follow);
    }
    root.m_nWndIdCounter = b.nextId;
    view.m_nPageNumber = 222;
    pages.push_back({"222.CHT", Bytes(view)});
    AddOwnFiles(b, 222, pages);
  }
  for (const char* name : {"555.CHT", "777.CHT"}) {
    // The board quote list and the rankings: one panel over the whole page.
    CPageNode& root = Fresh(view, 0);
    Builder b{view};
    if (std::string(name) == "555.CHT") {
      b.QuoteList(root);
    } else if (CBlockWnd* ranking = b.Panel(root, kFollowBoard, 24)) {
      // Enter or a double click on a ranked stock opens its analysis page.
      CWndEvent open;
      open.eventKey = 1;
      open.actionKind = 1;
      open.target = kStockAnalysisPage;
      ranking->AddWndEvent(open);
    }
    root.m_nWndIdCounter = b.nextId;
    view.m_nPageNumber = PageNumberFromPath(name);
    pages.push_back({name, Bytes(view)});
    AddOwnFiles(b, view.m_nPageNumber, pages);
  }
  for (const int number : {5000, 7000}) {
    // The title bar's 行情 tab: the A-share quote list; its 自选 tab: the user's watch list.
    CPageNode& root = Fresh(view, 0);
    Builder b{view};
    CBlockStockList* grid = b.QuoteList(root);
    if (number == 7000 && grid != nullptr) {
      grid->m_board.className = "自定义板块";
      grid->m_board.boardName = "自选股";
      grid->m_board.categoryMask = 0;
      grid->m_board.sortField = -1;
      grid->m_board.sortDirection = 0;
      grid->m_nSortColumn = -1;
      grid->m_nCreateButtonOption = 1;  // "创建自选" under a list of the default indices only
    }
    root.m_nWndIdCounter = b.nextId;
    view.m_nPageNumber = number;
    pages.push_back({std::to_string(number) + ".CHT", Bytes(view)});
    AddOwnFiles(b, number, pages);
  }
  {
    // The information page of the title bar: today's news and the maker's first column above the
    // broker information and the provider's first column, beside the experts' and the exchange's
    // tab host.
    CPageNode& root = Fresh(view, 0);
    Builder b{view};
    b.Split(
        root, true, 680, 320,
        [&](CPageNode& lists) {
          b.Split(
              lists, true, 500, 500,
              [&](CPageNode& n) {
                b.Split(
                    n, false, 500, 500, [&](CPageNode& m) { InfoList(b, m, 201); },
                    [&](CPageNode& m) { InfoList(b, m, 202); });
              },
              [&](CPageNode& n) {
                b.Split(
                    n, false, 500, 500, [&](CPageNode& m) { InfoList(b, m, 300); },
                    [&](CPageNode& m) { InfoList(b, m, 1); });
              });
        },
        [&](CPageNode& n) { InfoTabs(b, n); });
    root.m_nWndIdCounter = b.nextId;
    view.m_nPageNumber = 6100;
    pages.push_back({"6100.CHT", Bytes(view)});
  }
  {
    // The title bar's 选股 tab: the screening page over the whole page, the server screening.
    CPageNode& root = Fresh(view, 0);
    Builder b{view};
    if (auto* screening = static_cast<CBlockSmartSel*>(b.Panel(root, 0, CBlockSmartSel::kType))) screening->m_nMode = 0;
    root.m_nWndIdCounter = b.nextId;
    view.m_nPageNumber = 8000;
    pages.push_back({"8000.CHT", Bytes(view)});
  }
  // 成交明细 and 分价表 of the page's stock.
  pages.push_back({"1000.CHT", StockListPage(view, 1000, kPanelTickList)});
  pages.push_back({"1100.CHT", StockListPage(view, 1100, kPanelPriceTable)});
  {
    // The company information of the page's stock over the whole page.
    CPageNode& root = Fresh(view, 1);
    AddStockPageKeys(root, 666);
    Builder b{view};
    b.Level2Panel(root, 12);
    root.m_nWndIdCounter = b.nextId;
    view.m_nPageNumber = 666;
    pages.push_back({"666.CHT", Bytes(view)});
  }
  view.NewPage();
  return pages;
}

bool InstallShippedPages() {
  bool written = true;
  for (const CShippedPage& page : EmbeddedPages()) {
    const std::string path = NativePath(ProgramFile("L2Charts\\" + page.name));
    if (FileExists(path)) continue;
    EnsureParentFolder(path);
    written = SaveFileAtomically(path, page.bytes) && written;
  }
  return written;
}
