// The example program: a main frame with a menu bar, title bar tabs, a status bar and one painted
// quote view.

#include "tools/uidemo/DemoApp.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/util/ColorScheme.h"
#include "core/paint/DrawHelpers.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Document.h"
#include "platform/ui/Image.h"
#include "platform/ui/NewMenu.h"
#include "platform/ui/NewMenuBar.h"
#include "platform/ui/Resources.h"
#include "platform/ui/View.h"
#include "tools/uidemo/ControlsDialog.h"

namespace demo {

namespace {

// The strings point to literals and are not owned. The close stays fixed as the base for every
// change; only the price moves.
struct Quote {
  const char* code;
  const char* name;
  double close;
  double price;
};

// Holds the quotes and index history and simulates the feed. Step is the one place that changes
// them, called by the view's timer, its refresh command and its first update.
class DemoDoc : public CDocument {
 public:
  // Each price starts equal to its close. A close must not be zero, because the view divides by
  // it.
  std::vector<Quote> quotes = {
      {"600000", "浦发银行", 9.85, 9.85},  {"600036", "招商银行", 12.40, 12.40}, {"000001", "平安银行", 16.02, 16.02},
      {"600519", "贵州茅台", 180.5, 180.5}, {"000002", "万  科Ａ", 8.70, 8.70},   {"601318", "中国平安", 40.12, 40.12},
      {"600028", "中国石化", 4.95, 4.95},   {"000858", "五粮液", 30.66, 30.66},   {"601988", "中国银行", 2.95, 2.95}};
  // Oldest value first, at most 240 after each Step.
  std::vector<double> trend;
  int tick = 0;

  void Step() {
    ++tick;
    for (std::size_t i = 0; i < quotes.size(); ++i) {
      Quote& q = quotes[i];
      // Computed from the close each time, so prices swing within 3% and never drift: 9.85 stays
      // between about 9.55 and 10.15. The index term shifts the phase so that the rows do not move
      // together.
      q.price = q.close * (1 + 0.03 * std::sin(tick * 0.37 + static_cast<double>(i) * 1.7));
    }
    // Three waves around 3050 with amplitudes 25, 4 and 1.5 keep the value between 3019.5 and
    // 3080.5.
    trend.push_back(3050 + 25 * std::sin(tick * 0.05) + 4 * std::sin(tick * 0.31) + 1.5 * std::sin(tick * 1.3));
    // The chart spreads its width over 240 points, so this limit and the divisor in DrawChart must
    // stay equal.
    if (trend.size() > 240) trend.erase(trend.begin());
    // A null sender means no view is skipped, so the one that asked for the step is repainted too.
    UpdateAllViews(nullptr);
  }
};

// Paints the quote table and the chart from the document. The crosshair is drawn outside OnDraw,
// straight onto the window, and relies on XOR to remove itself.
class QuoteView : public CView {
 public:
  QuoteView() {
    // A negative height asks for character height in pixels rather than cell height.
    m_font.CreateFont(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, "宋体");
    m_bold.CreateFont(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, "黑体");
    OnCommandId(kCmdRefresh, [this] { Doc()->Step(); });
    OnCommandId(kCmdCrosshair, [this] { m_crosshair = !m_crosshair; });
    OnUpdateCommandUI(kCmdCrosshair, [this](CCmdUI* ui) { ui->SetCheck(m_crosshair ? 1 : 0); });
  }

  // The cast holds because the document template in InitInstance pairs this view with DemoDoc.
  DemoDoc* Doc() const { return static_cast<DemoDoc*>(GetDocument()); }

  void OnInitialUpdate() override {
    SetTimer(1, 1000);
    // Fills half of the 240 point chart at once, so it does not start empty.
    for (int i = 0; i < 120; ++i) Doc()->Step();
  }

  void OnTimer(UINT_PTR) override { Doc()->Step(); }

  // Claims the background is erased, which avoids flicker; OnDraw must therefore fill the whole
  // client area itself.
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }

  void OnDraw(CDC* paint) override {
    CRect rc;
    GetClientRect(&rc);
    CMemDC dc(*paint, this);
    dc.FillSolidRect(&rc, RGB(0, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    CFont* old = dc.SelectObject(&m_bold);
    dc.SetTextColor(RGB(255, 255, 0));
    CRect title(8, 4, 400, 28);
    dc.DrawText("沪深Ａ股  行情报价", &title, DT_SINGLELINE | DT_VCENTER);
    dc.SelectObject(&m_font);
    static const char* kHeads[] = {"代码", "名称", "最新", "涨跌", "涨幅"};
    // Six edges bound five columns, and each cell stops 8 pixels before the next edge, so the
    // third runs from 200 to 282. The last edge also places the arrows and the chart.
    static const int kCols[] = {8, 90, 200, 290, 380, 470};
    const int rowH = 24;
    int y = 34;
    dc.SetTextColor(RGB(160, 160, 160));
    for (int c = 0; c < 5; ++c) {
      CRect cell(kCols[c], y, kCols[c + 1] - 8, y + rowH);
      dc.DrawText(kHeads[c], &cell, DT_SINGLELINE | DT_VCENTER | (c >= 2 ? DT_RIGHT : DT_LEFT));
    }
    DrawEdgeLine(&dc, CRect(0, y, kCols[5], y + rowH), RGB(40, 40, 40), RGB(120, 0, 0), 1);
    y += rowH;
    for (const Quote& q : Doc()->quotes) {
      const double change = q.price - q.close;
      const COLORREF colour = PriceColorF(q.price, q.close);
      // A price of 10.00 against a close of 9.85 reads 10.00, +0.15 and +1.52%.
      const std::string cells[] = {q.code, q.name, fmt::format("{:.2f}", q.price), fmt::format("{:+.2f}", change),
                                   fmt::format("{:+.2f}%", 100 * change / q.close)};
      for (int c = 0; c < 5; ++c) {
        dc.SetTextColor(c == 0 ? RGB(0, 230, 230) : c == 1 ? RGB(255, 255, 255) : colour);
        CRect cell(kCols[c], y, kCols[c + 1] - 8, y + rowH);
        dc.DrawText(cells[c], &cell, DT_SINGLELINE | DT_VCENTER | (c >= 2 ? DT_RIGHT : DT_LEFT));
      }
      // Tests the unrounded change, so an arrow can stand beside a change that prints as zero.
      if (change != 0) DrawArrowMark(&dc, kCols[5] + 4, y + 7, change > 0 ? 1 : -1, colour, 3, 3);
      y += rowH;
    }
    DrawChart(&dc, CRect(kCols[5] + 24, 34, rc.right - 8, rc.bottom - 8));
    // Puts the original font back before the memory DC is destroyed.
    dc.SelectObject(old);
  }

  void OnMouseMove(UINT, CPoint point) override {
    // Outside the chart nothing is redrawn, so the cross stays at its last place.
    if (!m_crosshair || !m_chart.PtInRect(point)) return;
    CClientDC dc(this);
    // The first call erases the cross at the old point and the second draws it at the new one, so
    // m_cross must change only between them.
    XorCross(&dc);
    m_cross = point;
    XorCross(&dc);
  }

  void OnRButtonUp(UINT, CPoint point) override {
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, kCmdRefresh, "刷新行情");
    menu.AppendMenu(MF_STRING, kCmdCrosshair, "十字光标");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, kCmdAbout, "关于...");
    // The mouse point is relative to the client area, while TrackPopupMenu expects screen
    // coordinates.
    ClientToScreen(&point);
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, AfxGetMainWnd());
  }

  void OnUpdate(CView*, LPARAM, CCmdTarget*) override {
    // The coming repaint wipes the cross. Forgetting its position stops the next mouse move from
    // XORing the old place and leaving a stray cross there.
    m_cross = CPoint(-1, -1);
    Invalidate(FALSE);
  }

 private:
  void DrawChart(CDC* dc, const CRect& r) {
    // Kept for OnMouseMove, which tests the pointer against it, and for XorCross, which takes the
    // line ends from it.
    m_chart = r;
    const std::vector<double>& t = Doc()->trend;
    dc->FillSolidRect(&r, RGB(0, 0, 0));
    CPen frame(PS_SOLID, 1, RGB(150, 0, 0));
    CPen* old = dc->SelectObject(&frame);
    // Without the null brush, Rectangle would fill the inside as well as draw the frame.
    dc->SelectStockObject(NULL_BRUSH);
    dc->Rectangle(&r);
    CPen grid(PS_SOLID, 1, RGB(90, 0, 0));
    dc->SelectObject(&grid);
    // Three lines at the quarter heights; a chart 400 pixels high gets them at 100, 200 and 300.
    for (int i = 1; i < 4; ++i) DrawDashedLine(dc, 3, 3, r.left + 1, r.top + i * r.Height() / 4, r.right - 1, r.top + i * r.Height() / 4);
    dc->SetTextColor(RGB(255, 255, 255));
    CRect caption(r.left + 6, r.top + 4, r.right, r.top + 24);
    dc->DrawText("上证指数  分时走势", &caption, DT_SINGLELINE);
    if (t.size() >= 2) {
      double lo = t[0], hi = t[0];
      for (double v : t) lo = std::min(lo, v), hi = std::max(hi, v);
      // The floor of 1.0 prevents division by zero on a flat series and keeps tiny moves from
      // filling the whole height.
      const double span = std::max(1.0, hi - lo);
      std::vector<CPoint> pts;
      // The lowest value sits 4 pixels above the bottom and the highest 32 below the top, clear of
      // the caption. With a width of 484, point 120 lands 242 pixels from the left edge.
      for (std::size_t i = 0; i < t.size(); ++i)
        pts.emplace_back(r.left + 2 + static_cast<int>(i * (r.Width() - 4) / 240),
                         r.bottom - 4 - static_cast<int>((t[i] - lo) / span * (r.Height() - 36)));
      CPen line(PS_SOLID, 1, RGB(255, 255, 255));
      dc->SelectObject(&line);
      dc->Polyline(pts.data(), static_cast<int>(pts.size()));
      const double last = t.back();
      // Compared with the oldest point still held, so the reference moves once old points are
      // dropped.
      dc->SetTextColor(PriceColorF(last, t.front()));
      CRect value(r.right - 120, r.top + 4, r.right - 6, r.top + 24);
      dc->DrawText(fmt::format("{:.2f}", last), &value, DT_SINGLELINE | DT_RIGHT);
    }
    dc->SelectObject(old);
  }

  // Draws the cross, or removes it when called again at the same point, since a second XOR
  // restores the pixels. A negative x means there is none.
  void XorCross(CDC* dc) {
    if (m_cross.x < 0) return;
    CPen pen(PS_DOT, 1, RGB(255, 255, 255));
    CPen* old = dc->SelectObject(&pen);
    const int mode = dc->SetROP2(R2_XORPEN);
    // The lines stay one pixel inside the chart so that the frame is not inverted.
    dc->MoveTo(m_chart.left + 1, m_cross.y);
    dc->LineTo(m_chart.right - 1, m_cross.y);
    dc->MoveTo(m_cross.x, m_chart.top + 1);
    dc->LineTo(m_cross.x, m_chart.bottom - 1);
    dc->SetROP2(mode);
    dc->SelectObject(old);
  }

  CFont m_font;
  CFont m_bold;
  CRect m_chart;
  CPoint m_cross{-1, -1};
  bool m_crosshair = true;
};

// A child window without its own caption or system menu, kept maximised whatever show command is
// requested.
class PageFrame : public CNewMDIChildWnd {
 public:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override {
    cs.style &= ~(WS_CAPTION | WS_SYSMENU);
    cs.style |= WS_MAXIMIZE;
    return TRUE;
  }
  void ActivateFrame(int) override { CNewMDIChildWnd::ActivateFrame(SW_SHOWMAXIMIZED); }
};

class MainFrame : public CNewMDIFrameWnd {
 public:
  MainFrame() {
    // Posted rather than sent, so the close is handled after this command handler has returned.
    OnCommandId(kCmdExit, [this] { PostMessage(WM_CLOSE); });
    // Relies on the three tab ids being consecutive, with the quotes id as the fallback case.
    OnCommandRange(kCmdHome, kCmdQuotes, [this](UINT id) {
      m_bar.SetActiveBarItem(id == kCmdHome ? 111 : id == kCmdWatch ? 7000 : 5000);
      m_status.SetPaneText(0, id == kCmdHome ? "首页" : id == kCmdWatch ? "自选股" : "行情");
    });
  }

  int OnCreate(LPCREATESTRUCT cs) override {
    if (CNewMDIFrameWnd::OnCreate(cs) == -1) return -1;
    m_bar.CreateBar(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE81A);
    // The last number of a tab is what SetActiveBarItem selects by, so 111, 7000 and 5000 must
    // match the command handler above.
    static const NewMenuBarButton kButtons[] = {{"首页", kCmdHome, 0, 111},     {"自选", kCmdWatch, 0, 7000},
                                                {"行情", kCmdQuotes, 0, 5000},    {"", SC_CLOSE, 1, 0},
                                                {"", SC_MAXIMIZE, 1, 0},     {"", SC_MINIMIZE, 1, 0}};
    m_bar.AddButtons(kButtons, 6);
    m_bar.SetActiveBarItem(5000);
    m_logo.SetQImage(LoadResourceImage(ResourceKind::Icon, 129));
    const NewMenuBarImage images[] = {{"logo", -2, &m_logo}};
    m_bar.LoadSkin(images, 1);
    m_status.Create(this);
    const UINT panes[] = {0, 0, 0};
    m_status.SetIndicators(panes, 3);
    m_status.SetPaneText(0, "行情");
    m_status.SetPaneText(1, "上证 3050.12  +0.35%");
    m_status.SetPaneText(2, "已连接");
    SetTimer(1, 1000);
    // Runs after both bars exist, so that the layout takes them into account.
    RecalcLayout();
    return 0;
  }

  // Only shows the latest index value; the view's own timer advances the data. Views with another
  // document type are ignored.
  void OnTimer(UINT_PTR) override {
    if (CView* v = GetActiveFrame()->GetActiveView())
      if (auto* doc = dynamic_cast<DemoDoc*>(v->GetDocument()); doc != nullptr && !doc->trend.empty())
        m_status.SetPaneText(1, fmt::format("上证 {:.2f}", doc->trend.back()));
  }

 private:
  CNewMenuBar m_bar;
  CStatusBar m_status;
  CImage m_logo;
};

}  // namespace

DemoApp::DemoApp(std::string screenshot) : CWinApp("uidemo"), m_screenshot(std::move(screenshot)) {
  OnCommandId(kCmdAbout, [] {});
  OnCommandId(kCmdControls, [] {
    ControlsDialog dlg(AfxGetMainWnd());
    dlg.DoModal();
  });
}

// Order matters: the menu, strings and accelerators are registered before the frame loads them by
// id, and the main frame exists before a document opens a child window in it.
BOOL DemoApp::InitInstance() {
  COLORREF* t = GetColorScheme();
  t[kColorRise] = RGB(255, 60, 60);
  t[kColorFlat] = RGB(230, 230, 230);
  t[kColorFall] = RGB(0, 230, 0);
  RegisterMenuResource(kFrameId, [](CMenu& m) {
    CMenu file, view;
    file.CreatePopupMenu();
    file.AppendMenu(MF_STRING, kCmdRefresh, "刷新行情(&R)\tF5");
    file.AppendMenu(MF_SEPARATOR);
    file.AppendMenu(MF_STRING, kCmdExit, "退出(&X)");
    view.CreatePopupMenu();
    view.AppendMenu(MF_STRING, kCmdCrosshair, "十字光标(&C)");
    view.AppendMenu(MF_STRING, kCmdControls, "控件示例(&D)...");
    // Detach hands the popup to the parent menu; otherwise the local CMenu would destroy it on
    // leaving the callback.
    m.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(file.Detach()), "系统(&S)");
    m.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(view.Detach()), "画面(&V)");
  });
  RegisterStringResource(kFrameId, "Quotarium 界面示例");
  // This entry makes F5 work; the F5 in the menu text is only a label.
  RegisterAcceleratorResource(kFrameId, {{FVIRTKEY, 0x74 /* F5 */, static_cast<WORD>(kCmdRefresh)}});
  // Fields are separated by newlines, and the leading one leaves the window title field blank.
  RegisterStringResource(kPageTemplate, "\nStock\nStock\nStock Files (*.cht)\n.cht");
  auto* frame = new MainFrame;
  if (!frame->LoadFrame(kFrameId, WS_OVERLAPPEDWINDOW)) return FALSE;
  // AfxGetMainWnd depends on this, and the popup menu and the controls dialog use it as their
  // owner.
  m_pMainWnd = frame;
  frame->MoveWindow(40, 40, 960, 630);
  frame->ShowWindow(SW_SHOW);
  AddDocTemplate(MakeDocTemplate<DemoDoc, PageFrame, QuoteView>(kPageTemplate));
  GetDocTemplates().front()->OpenDocumentFile("");
  if (!m_screenshot.empty()) {
    // The delay gives the window time to paint and the one second timers time to fire. The grab
    // covers the whole screen, not just this window.
    QTimer::singleShot(1500, [path = m_screenshot] {
      QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(path));
      QApplication::quit();
    });
  }
  return TRUE;
}

}  // namespace demo
