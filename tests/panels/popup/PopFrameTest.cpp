// The information pop-up under a test frame window: docking and the toggle, the hosted panels,
// the settings record, keys for the page behind it and the colour key.
#include <gtest/gtest.h>

#include <QApplication>

#include "core/streams/Buffer.h"
#include "panels/popup/DlgPopFrame.h"
#include "panels/popup/MainPopups.h"
#include "panels/small/BlockEmpty.h"
#include "panels/tips/TipMulti.h"
#include "panels/tips/TipSmall.h"
#include "platform/ui/Image.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WndImpl.h"
#include "tests/panels/fakes/PanelFakes.h"
#include "tests/panels/fakes/PopupSkin.h"

namespace quotarium::test {
namespace {

// A page view that counts the keys and wheel turns it receives.
class KeyView : public FakeOwnerView {
 public:
  // Both handlers only record what reaches them, so a test can tell a forwarded message from a
  // swallowed one.
  void OnKeyDown(UINT key, UINT, UINT) override { keys.push_back(key); }
  BOOL OnMouseWheel(UINT, short, CPoint) override { return ++wheels, TRUE; }
  std::vector<UINT> keys;
  int wheels = 0;
};

// Every test gets a fresh frame with its own popups object. The pop-up is reached through pop,
// which points into popups and is not owned by the fixture.
class PopFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The frame is 1000 by 700 (1050 - 50 and 740 - 40) and has no border style, so its client
    // area is that size too. The docking numbers in the tests start from these two values.
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "frame", WS_POPUP | WS_VISIBLE, CRect(50, 40, 1050, 740), nullptr, 0));
    popups.Create(&frame);
    popups.Install();
    pop = popups.GetPopFrame();
    // A fatal failure in SetUp keeps the test body from running, so the tests may use pop without
    // checking its window again.
    ASSERT_NE(pop->GetSafeHwnd(), nullptr);
  }
  // Pending events run here while the windows still exist; the fixture's members are destroyed
  // only after TearDown.
  void TearDown() override { QApplication::processEvents(); }

  // The pop-up's rectangle in the frame's client coordinates.
  CRect PopInClient() const {
    // The window rectangle is in screen coordinates. Mapping it to the client area takes out the
    // frame's own position, so the expected values do not contain 50 or 40.
    CRect r;
    pop->GetWindowRect(&r);
    frame.ScreenToClient(&r);
    return r;
  }

  // Members are built top to bottom and destroyed in reverse: the skin is there before the windows
  // and outlives them, and popups goes before the frame it was created on.
  PopupSkin skin;
  CWnd frame;
  CMainPopups popups;
  CDlgPopFrame* pop = nullptr;
};

TEST_F(PopFrameTest, DocksNarrowAtTheCornerAndTheToggleWidensAndNarrowsIt) {
  EXPECT_FALSE(pop->IsWindowVisible());
  EXPECT_EQ(pop->GetMode(), CDlgPopFrame::kModePopup);
  popups.PlacePopup(&frame);
  // The narrow pop-up is 217 by 151 and keeps 141 free on the right and 58 below. In a 1000 by 700
  // client that gives left 642, top 491, right 859 and bottom 642.
  EXPECT_EQ(PopInClient(), CRect(1000 - 141 - 217, 700 - 58 - 151, 1000 - 141, 700 - 58));

  pop->ShowWindow(SW_SHOWNA);
  QApplication::processEvents();
  const CRect toggle = pop->GetToggleRect();
  ASSERT_FALSE(toggle.IsRectEmpty());
  // The release alone is sent, without a button press before it, and that is enough to toggle.
  pop->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(toggle.CenterPoint().x, toggle.CenterPoint().y));
  EXPECT_TRUE(pop->m_bWide);
  // Widening moves only the left edge, to 15. The width becomes 859 - 15 = 844, while the top,
  // right and bottom stay as they were.
  EXPECT_EQ(PopInClient(), CRect(15, 700 - 58 - 151, 1000 - 141, 700 - 58));
  // Outside the toggle a click changes nothing.
  pop->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(toggle.right + 5, toggle.top));
  EXPECT_TRUE(pop->m_bWide);
  pop->Toggle();
  EXPECT_FALSE(pop->m_bWide);
  EXPECT_EQ(PopInClient().Width(), 217);

  // The frame moves: the pop-up follows the proposed rectangle.
  popups.PlacePopupIn(CRect(0, 0, 800, 600));
  // The frame itself has not moved, so the result is compared in screen coordinates and not
  // through PopInClient. For an 800 by 600 proposal the pop-up must lie at 442, 391, 659, 542.
  CRect screen;
  pop->GetWindowRect(&screen);
  EXPECT_EQ(screen, CRect(800 - 141 - 217, 600 - 58 - 151, 800 - 141, 600 - 58));
}

TEST_F(PopFrameTest, PanelsAreMadeOnceKeptInTypeOrderAndSwitchingHidesThem) {
  // The stock is set while no panel exists yet, so the panel made by the next call must pick it up
  // from the pop-up.
  pop->SetStock(600000, nullptr);
  pop->ShowPanel(127);
  CBlockWnd* fundamentals = pop->GetShownPanel();
  ASSERT_NE(fundamentals, nullptr);
  EXPECT_EQ(fundamentals->m_nType, 127);
  EXPECT_EQ(fundamentals->m_nStockId, 600000);
  EXPECT_FALSE(fundamentals->m_bHidden);

  // The same kind again: no clearing, no hiding, no second panel.
  fundamentals->m_nSeriesValue = 7;
  pop->ShowPanel(127);
  EXPECT_EQ(pop->GetShownPanel(), fundamentals);
  // The 7 is a marker written straight into the panel; finding it again shows that the second
  // ShowPanel left the panel's data alone.
  EXPECT_EQ(fundamentals->m_nSeriesValue, 7);
  EXPECT_EQ(pop->m_children.size(), 1u);

  // The panels are opened as 127, 53, 128, 38, so an ascending list cannot come from the order of
  // creation. The last one opened, 38, is the one shown.
  for (int type : {53, 128, 38}) pop->ShowPanel(type);
  std::vector<int> types;
  for (CBlockWnd* p : pop->m_children) types.push_back(p->m_nType);
  EXPECT_EQ(types, (std::vector<int>{38, 53, 127, 128}));
  EXPECT_EQ(pop->GetShownPanel()->m_nType, 38);
  // A panel that is switched away from stays in m_children but is marked hidden, has no visible
  // window and is no longer live.
  EXPECT_TRUE(fundamentals->m_bHidden);
  EXPECT_FALSE(fundamentals->IsWindowVisible());
  EXPECT_FALSE(fundamentals->IsLive());

  pop->ShowPanel(127);
  EXPECT_EQ(pop->GetShownPanel(), fundamentals);
  EXPECT_TRUE(pop->FindPanel(38)->m_bHidden);
  EXPECT_EQ(pop->m_children.size(), 4u);

  // Another kind shows nothing and leaves the shown one.
  pop->ShowPanel(99);
  EXPECT_EQ(pop->GetShownPanel(), fundamentals);
  EXPECT_EQ(pop->m_children.size(), 4u);
  // A new stock reaches the shown panel only.
  pop->SetStock(1, nullptr);
  EXPECT_EQ(fundamentals->m_nStockId, 1);
  // Panel 38 took 600000 when it was made and keeps it while hidden, although the pop-up now holds
  // stock 1.
  EXPECT_EQ(pop->FindPanel(38)->m_nStockId, 600000);
}

TEST_F(PopFrameTest, RecordRestoresHostedPanelsInTypeOrderAndCutRecordsKeepWhatWasRead) {
  pop->ShowPanel(127);
  pop->ShowPanel(53);
  // A distinct window id shows that each panel's own state comes back, and with the right panel.
  pop->FindPanel(53)->m_nWndId = 53053;
  CBuffer saved;
  pop->SaveState(saved, 0);

  CDlgPopFrame restored;
  CBuffer in;
  // Loading from a copy leaves saved whole for the loop below, which needs its data and full
  // length.
  in.Write(saved.GetData(), saved.GetLength());
  EXPECT_EQ(restored.LoadState(in, 0), 0);
  ASSERT_EQ(restored.m_children.size(), 2u);
  EXPECT_EQ(restored.m_children[0]->m_nType, 53);
  EXPECT_EQ(restored.m_children[0]->m_nWndId, 53053);
  EXPECT_EQ(restored.m_children[1]->m_nType, 127);

  // Cut at every byte: never more than the record holds, and the count never goes back.
  std::size_t previous = 0;
  // The loop stops one byte short of the full record, so every pass, the empty buffer included,
  // has to report -1.
  for (std::uint32_t cut = 0; cut < saved.GetLength(); ++cut) {
    CBuffer part;
    part.Write(saved.GetData(), cut);
    CDlgPopFrame frameOfPart;
    EXPECT_EQ(frameOfPart.LoadState(part, 0), -1) << cut;
    EXPECT_LE(frameOfPart.m_children.size(), 2u);
    // Panels read before the cut are kept, so a longer prefix can never yield fewer of them than a
    // shorter one.
    EXPECT_GE(frameOfPart.m_children.size(), previous) << cut;
    previous = frameOfPart.m_children.size();
  }

  // A hosted type of another kind ends the reading before its bytes.
  CBuffer foreign;
  // The record is built by hand: the pop-up's own state, a count of 2, then a type and a state for
  // each panel. Type 53 is accepted and 35 is refused, which leaves one panel and a result of -1.
  CBlockEmpty(nullptr).SaveState(foreign, 0);
  foreign.WriteShort(2);
  foreign.WriteShort(53);
  CBlockEmpty(nullptr).SaveState(foreign, 0);
  foreign.WriteShort(35);
  CBlockEmpty(nullptr).SaveState(foreign, 0);
  CDlgPopFrame other;
  EXPECT_EQ(other.LoadState(foreign, 0), -1);
  ASSERT_EQ(other.m_children.size(), 1u);
  EXPECT_EQ(other.m_children[0]->m_nType, 53);
}

TEST_F(PopFrameTest, KeysAndWheelOverThePopupGoToTheOwnerView) {
  KeyView view;
  ASSERT_TRUE(view.CreateTop());
  pop->m_pOwnerView = &view;
  pop->ShowPanel(38);
  CBlockWnd* panel = pop->GetShownPanel();
  // Spelling out UINT gives the braced list a single element type, which the loop needs to deduce
  // it.
  for (UINT message : {UINT{WM_KEYDOWN}, UINT{WM_MOUSEWHEEL}, UINT{WM_CHAR}}) {
    MSG msg;
    msg.hwnd = panel->GetSafeHwnd();
    msg.message = message;
    // A wheel message carries its turn in the high word of wParam, here 120; the key messages
    // carry 0x28, the value the view must report back.
    msg.wParam = message == WM_MOUSEWHEEL ? MAKEWPARAM(0, 120) : 0x28;
    // The walk goes from the panel's window up to the pop-up. Key and wheel messages are consumed
    // on the way, while WM_CHAR is left for normal handling.
    EXPECT_EQ(WalkPreTranslateTree(pop->GetSafeHwnd(), &msg) != FALSE, message != WM_CHAR) << message;
  }
  QApplication::processEvents();
  EXPECT_EQ(view.keys, (std::vector<UINT>{0x28}));
  EXPECT_EQ(view.wheels, 1);
  // Without an owner view they go their ordinary way.
  pop->m_pOwnerView = nullptr;
  // The panel holds an owner pointer of its own, so both are cleared. The view is a local and is
  // gone before the fixture's pop-up is destroyed.
  panel->m_pOwnerView = nullptr;
  MSG msg;
  msg.hwnd = panel->GetSafeHwnd();
  msg.message = WM_KEYDOWN;
  EXPECT_FALSE(WalkPreTranslateTree(pop->GetSafeHwnd(), &msg));
}

TEST_F(PopFrameTest, KeepsItsColourKeyAcrossASkinChangeAndLooksSkinned) {
  const COLORREF before = pop->GetColorKey();
  EXPECT_EQ(before, GetSharedTransparentColor());
  EXPECT_TRUE(pop->GetImpl().colorKeyed);
  // The shared colour is changed before the skin is reloaded, so a pop-up that read it again would
  // end up with a different key.
  SetSharedTransparentColor(RGB(1, 2, 3));
  pop->LoadSkin(TRUE);
  EXPECT_EQ(pop->GetColorKey(), before);
  EXPECT_EQ(pop->GetImpl().colorKey, before);
  // The shared colour outlives this test, so it is put back for whatever reads it next.
  SetSharedTransparentColor(before);

  popups.PlacePopup(&frame);
  pop->ShowWindow(SW_SHOWNA);
  pop->ShowPanel(127);
  const QImage image = SaveGrab(*pop, "popframe_narrow");
  ASSERT_EQ(image.width(), 217);
  // Below the title the edges carry the window-frame colour of the scheme.
  const COLORREF edge = GetColorScheme()[63];
  // If the edge had the key colour, the pixel checks below could not tell a drawn edge from a
  // transparent one.
  ASSERT_NE(edge, before);
  EXPECT_EQ(QColor(image.pixel(0, 100)), QColor(GetRValue(edge), GetGValue(edge), GetBValue(edge)));
  EXPECT_EQ(QColor(image.pixel(216, 100)), QColor(GetRValue(edge), GetGValue(edge), GetBValue(edge)));
  pop->Toggle();
  SaveGrab(*pop, "popframe_wide");
}

TEST_F(PopFrameTest, HidePopupsOfHidesOnlyWhatTheOwnerShowed) {
  // The two blocks never get a window; only their addresses matter, as the identity of an owner.
  CBlockEmpty a(nullptr), b(nullptr);
  CTipSmall* value = popups.GetTipSmall(0);
  value->m_pOwner = &a;
  value->SetWindowPos(nullptr, 10, 10, 40, 16, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
  CTipSmall* other = popups.GetTipSmall(1);
  other->m_pOwner = &b;
  other->ShowWindow(SW_SHOWNA);
  popups.HidePopupsOf(&a);
  EXPECT_FALSE(value->IsWindowVisible());
  EXPECT_EQ(value->m_pOwner, nullptr);
  EXPECT_TRUE(other->IsWindowVisible());
  EXPECT_EQ(other->m_pOwner, &b);
  EXPECT_EQ(popups.GetTipSmall(2), nullptr);
  // Install in SetUp made these objects the shared ones. The casts compare interface addresses,
  // which may differ from the address of the whole object.
  EXPECT_EQ(&PanelTip(), static_cast<IPanelTip*>(popups.GetTipMulti()));
  EXPECT_EQ(&PanelPopups(), static_cast<IPanelPopups*>(&popups));
}

TEST(PopFrameModes, EmbeddedIsAChildAndOtherModesMakeNothing) {
  PopupSkin skin;
  FakeOwnerView view;
  ASSERT_TRUE(view.CreateTop());
  CDlgPopFrame embedded;
  ASSERT_TRUE(embedded.CreateFrame(&view, CDlgPopFrame::kModeEmbedded));
  EXPECT_EQ(embedded.GetParent(), &view);
  EXPECT_FALSE(embedded.GetImpl().colorKeyed);
  embedded.MoveWindow(0, 0, 300, 200);
  QApplication::processEvents();
  const int titleRight = GetSkinManager()->GetImage("DlgPopFrame", "TitleRight", "image")->GetWidth();
  // The panel area is inset on both sides by the width of the same title picture, so the expected
  // values follow the skin instead of being fixed.
  EXPECT_EQ(embedded.GetPanelRect().left, titleRight);
  EXPECT_EQ(embedded.GetPanelRect().right, 300 - titleRight);
  // Its background comes through the panel base's request to the page behind it.
  embedded.m_pOwnerView = &view;
  embedded.SetBkMode(kBkOwnerPaints);
  embedded.Invalidate();
  QApplication::processEvents();
  EXPECT_FALSE(view.asks.empty());
  embedded.m_pOwnerView = nullptr;
  CDlgPopFrame none;
  // An unknown mode makes CreateFrame fail without leaving a window, and the mode reads as none
  // afterwards.
  EXPECT_FALSE(none.CreateFrame(&view, 3));
  EXPECT_EQ(none.GetSafeHwnd(), nullptr);
  EXPECT_EQ(none.GetMode(), CDlgPopFrame::kModeNone);
}

}  // namespace
}  // namespace quotarium::test
