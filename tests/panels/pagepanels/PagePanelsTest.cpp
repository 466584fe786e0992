// The page panels of the quote lists: the market index data column, the title bar and the
// picture panel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/Buffer.h"
#include "panels/index/BlockIndexInfo.h"
#include "panels/picture/BlockAd.h"
#include "panels/title/BlockXTitle.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Image.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"
#include "skin/core/SkinManager.h"
#include "tests/panels/fakes/ButtonLooks.h"
#include "tests/panels/fakes/PanelFakes.h"
#include "tests/panels/fakes/PopupSkin.h"

namespace quotarium::test {
namespace {

// RowsFor answers one label and one security id per row, and only some rows follow the id asked
// for. With id 10, rows 0, 1 and 12 to 14 speak of that index itself, while rows 2, 5 and 6 stay
// on the fixed ids 2, 3 and 1 for comparison.
TEST(IndexInfo, LabelsAndIndicesByTheIndexShown) {
  const auto sh180 = CBlockIndexInfo::RowsFor(10);
  EXPECT_EQ(sh180[0].label, "上180指数");
  EXPECT_EQ(sh180[0].securityId, 10);
  EXPECT_EQ(sh180[1].label, "上180涨跌");
  EXPECT_EQ(sh180[2].label, "上Ａ指数");
  EXPECT_EQ(sh180[2].securityId, 2);
  EXPECT_EQ(sh180[5].securityId, 3);
  EXPECT_EQ(sh180[6].securityId, 1);
  EXPECT_EQ(sh180[12].label, "上180开盘");
  EXPECT_EQ(sh180[14].label, "上180最低");
  EXPECT_EQ(sh180[14].securityId, 10);

  // Here the top row is not the index asked for: row 0 belongs to 1399106, row 10 to 1399001, and
  // row 13 comes back to 1399107. A change of the table must keep label and id of a row together,
  // because the cell's data is fetched by the id beside its label.
  const auto composite = CBlockIndexInfo::RowsFor(1399107);
  EXPECT_EQ(composite[0].label, "深证综指");
  EXPECT_EQ(composite[0].securityId, 1399106);
  EXPECT_EQ(composite[3].label, "综Ａ涨跌");
  EXPECT_EQ(composite[10].label, "委 比  %");
  EXPECT_EQ(composite[10].securityId, 1399001);
  EXPECT_EQ(composite[13].label, "综Ａ最高");
  EXPECT_EQ(composite[13].securityId, 1399107);
  EXPECT_EQ(composite[17].label, "下跌家数");

  // A Shenzhen stock that is not an index gets the component rows; any Shanghai id the composite.
  const auto stock = CBlockIndexInfo::RowsFor(1000002);
  EXPECT_EQ(stock[0].label, "成份指数");
  EXPECT_EQ(stock[12].label, "成指开盘");
  EXPECT_EQ(stock[12].securityId, 1399001);
  // A Shanghai index with its own rows is told from an ordinary Shanghai id by the opening label:
  // id 3 gets its own name there, 600000 falls back to the composite.
  const auto bIndex = CBlockIndexInfo::RowsFor(3);
  EXPECT_EQ(bIndex[12].label, "上Ｂ开盘");
  EXPECT_EQ(CBlockIndexInfo::RowsFor(600000)[13].label, "上证最高");

  CBlockIndexInfo panel(nullptr);
  EXPECT_EQ(panel.m_nType, 19);
  EXPECT_EQ(panel.m_nRequestType, 11015);
  // SetStock carries the RowsFor table into the panel: the label goes to m_labels and the id to
  // the cell of the same row, so row 0 repeats what the first block expected of id 10.
  panel.SetStock(10, nullptr);
  EXPECT_EQ(panel.m_labels[0], "上180指数");
  EXPECT_EQ(panel.m_cells[0].id, 10u);
  EXPECT_EQ(panel.m_cells[2].fieldId, 4);
  EXPECT_EQ(panel.m_cells[10].fieldId, -180);
}

TEST(IndexInfo, RecordIsThePanelRecordAndAVersionWord) {
  CBlockIndexInfo panel(nullptr);
  CBuffer out;
  panel.SaveState(out, 0);
  CBuffer base;
  CBlockWnd(nullptr).SaveState(base, 0);
  // The two extra bytes are the version word. Its low byte comes first, so the byte right behind
  // the panel record reads 1.
  ASSERT_EQ(out.GetLength(), base.GetLength() + 2);
  EXPECT_EQ(*out.GetData(base.GetLength()), 1);
  CBlockIndexInfo back(nullptr);
  EXPECT_EQ(back.LoadState(out, 0), 0);
  CBuffer shortRecord;
  CBlockWnd(nullptr).SaveState(shortRecord, 0);
  // A record that ends where the version word should begin is refused with -1 and not taken as an
  // older layout.
  EXPECT_EQ(back.LoadState(shortRecord, 0), -1);
}

TEST(IndexInfo, AShortPanelDrawsOnlyTheRowsThatFit) {
  PopupSkin skin;
  // The three indices get prices on both sides of the close, so the saved picture has rising and
  // falling rows: 3030000 against 3000000 is up 1 percent, 2950000 is down about 1.67 percent.
  for (int id : {1, 2, 3}) {
    CGoods* g = GoodsFindOrAdd(static_cast<SecurityId>(id));
    g->lastClose = 3000000;
    g->last = id == 3 ? 2950000 : 3030000;
  }
  FakeOwnerView view;
  ASSERT_TRUE(view.CreateTop());
  CBlockIndexInfo panel(nullptr);
  panel.m_pOwnerView = &view;
  ASSERT_TRUE(panel.Create(&view));
  panel.SetStock(1, nullptr);
  panel.SetWindowPos(nullptr, 0, 0, 200, 400, SWP_NOZORDER | SWP_SHOWWINDOW);
  // Counts the cells that end inside the 400 pixels. The rectangles are laid out by the resize
  // before anything is drawn, which is why they can be counted ahead of the grab.
  const int fitTall = static_cast<int>(std::count_if(std::begin(panel.m_cells), std::end(panel.m_cells),
                                                     [&](const CFieldCell& c) { return c.rect.bottom <= 400; }));
  EXPECT_EQ(fitTall, 18);
  SaveGrab(panel, "index_info");
  panel.SetWindowPos(nullptr, 0, 0, 200, 120, SWP_NOZORDER | SWP_SHOWWINDOW);
  // Cells below the edge keep a full rectangle: at 120 pixels row 3 still ends inside and row 17
  // ends beyond it. Drawing therefore has to compare each row with the panel height, since an
  // empty rectangle does not mark the rows left out.
  const CRect row3 = panel.m_cells[3].rect;
  EXPECT_LT(row3.bottom, 120);
  EXPECT_GT(panel.m_cells[17].rect.bottom, 120);
  const QImage shot = SaveGrab(panel, "index_info_short");
  EXPECT_EQ(shot.height(), 120);
  panel.DestroyWindow();
}

// A title bar record of the given version after the panel record.
std::string TitleRecord(int version) {
  // The order of the writes is the format. Later versions only append, the command number from
  // version 2 and the white flag from version 3, so apart from the version word an older record is
  // the beginning of a newer one.
  CBuffer b;
  CBlockWnd(nullptr).SaveState(b, 0);
  b.WriteShort(static_cast<std::uint16_t>(version));
  b.WriteString("自选股");
  b.WriteString("");
  b.WriteByte(1);
  b.WriteInt(7);
  if (version > 1) b.WriteInt(32850);
  if (version > 2) b.WriteByte(1);
  // The length is passed explicitly because the record holds zero bytes, at which a plain C string
  // would end.
  return std::string(reinterpret_cast<const char*>(b.GetData()), b.GetLength());
}

TEST(TitleBar, RecordsOfVersionsOneToThree) {
  const struct {
    int version;
    int command;
    int white;
  } cases[] = {{1, 0, 0}, {2, 32850, 0}, {3, 32850, 1}};
  // A field that the record's version lacks has to load as 0: version 1 gives command 0 and white
  // 0, version 2 gives command 32850 and white 0.
  for (const auto& c : cases) {
    const std::string bytes = TitleRecord(c.version);
    CBuffer in;
    in.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    CBlockXTitle bar(nullptr);
    ASSERT_EQ(bar.LoadState(in, 0), 0) << c.version;
    EXPECT_EQ(bar.m_strTitle1, "自选股");
    EXPECT_EQ(bar.m_bShowButton, 1);
    EXPECT_EQ(bar.m_nLinkedPage, 7);
    EXPECT_EQ(bar.m_nCommandId, c.command) << c.version;
    EXPECT_EQ(bar.m_bWhite, c.white) << c.version;
    EXPECT_EQ(bar.m_bFixedHeight, 0);
  }
  CBlockXTitle bar(nullptr);
  bar.m_strTitle1 = "自选股";
  bar.m_bShowButton = 1;
  bar.m_nLinkedPage = 7;
  bar.m_nCommandId = 32850;
  bar.m_bWhite = 1;
  CBuffer out;
  bar.SaveState(out, 0);
  // Saving is compared byte for byte with version 3, so a bar writes the newest layout, and a
  // change in the order or width of a field shows up here.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.GetData()), out.GetLength()), TitleRecord(3));
  // The version 3 record ends with the command number and the one-byte white flag. Taking three
  // bytes off removes the flag and cuts into the number, so loading must fail with -1; the default
  // of 0 is for fields the version does not have, not for a record that breaks off.
  const std::string cut = TitleRecord(3).substr(0, TitleRecord(3).size() - 3);
  CBuffer in;
  in.Write(cut.data(), static_cast<std::uint32_t>(cut.size()));
  EXPECT_EQ(CBlockXTitle(nullptr).LoadState(in, 0), -1);
}

TEST(TitleBar, ButtonWithBothTargetsPostsThePageThenSendsTheCommand) {
  PopupSkin skin;
  CWinApp app;
  CWnd main;
  ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_POPUP, CRect(0, 0, 20, 20), nullptr, 0));
  // The button addresses the application's main window, so this window has to be registered before
  // the click. Its two handlers write to one list, which makes the order of arrival visible.
  app.m_pMainWnd = &main;
  std::vector<std::string> got;
  main.OnMessage(CBlockXTitle::kOpenStockPage, [&](WPARAM w, LPARAM l) -> LRESULT {
    got.push_back("page " + std::to_string(w) + " " + std::to_string(l));
    return 0;
  });
  main.OnMessage(WM_COMMAND, [&](WPARAM w, LPARAM) -> LRESULT {
    got.push_back("command " + std::to_string(w));
    return 0;
  });
  FakeOwnerView view;
  ASSERT_TRUE(view.CreateTop());
  CBlockXTitle bar(nullptr);
  bar.m_pOwnerView = &view;
  bar.m_bShowButton = 1;
  bar.m_nLinkedPage = 7;
  bar.m_nCommandId = 32850;
  bar.m_strTitle1 = "自选股";
  ASSERT_TRUE(bar.Create(&view));
  bar.SetWindowPos(nullptr, 0, 0, 300, 22, SWP_NOZORDER | SWP_SHOWWINDOW);
  bar.SetStock(600000, nullptr);
  // The grab draws the bar, and drawing is what sets m_rcButton. Without it the rectangle read
  // below would not be there to click on.
  SaveGrab(bar, "title_bar");
  ASSERT_FALSE(bar.m_rcButton.IsRectEmpty());
  EXPECT_EQ(bar.m_rcButton.left, 115);  // the link button of a command
  const CPoint in = bar.m_rcButton.CenterPoint();
  bar.OnLButtonDown(0, in.x, in.y);
  EXPECT_EQ(bar.m_bPressed, 1);
  bar.OnLButtonUp(0, in.x, in.y);
  EXPECT_EQ(bar.m_bPressed, 0);
  // The command was sent and has already run inside OnLButtonUp; the page message is still queued
  // and reaches the handler here. That is why the list starts with the command although the page
  // was posted first.
  QApplication::processEvents();
  EXPECT_EQ(got, (std::vector<std::string>{"command 32850", "page 7 600000"}));  // the post arrives later

  // Turned off, the button keeps the rectangle it was last drawn in.
  const CRect last = bar.m_rcButton;
  bar.OnMenuCommand(CBlockXTitle::kCmdShowButton, 0);
  EXPECT_EQ(bar.m_bShowButton, 0);
  EXPECT_EQ(bar.m_rcButton, last);
  CMenu menu;
  menu.CreatePopupMenu();
  // The menu depends on this global, so it is set for the one call and put back at once; left on,
  // it would change the menus of later tests in the same process.
  g_bLayoutEdit = TRUE;
  bar.BuildContextMenu(&menu, 0, 0);
  g_bLayoutEdit = FALSE;
  EXPECT_EQ(menu.GetMenuItemID(0), CBlockXTitle::kCmdSettings);
  bar.DestroyWindow();
  // The pointer is cleared before the window goes, so that the application does not keep the
  // address of a destroyed window.
  app.m_pMainWnd = nullptr;
  main.DestroyWindow();
}

// The close button cuts its normal, hovered and pressed looks from the skin's side-by-side image.
TEST(TitleBar, CloseButtonShowsTheSkinsLookOfItsState) {
  PopupSkin skin;
  FakeOwnerView view;
  ASSERT_TRUE(view.CreateTop());
  CBlockXTitle bar(nullptr);
  bar.m_pOwnerView = &view;
  // With neither a linked page nor a command set, the bar shows its close button at the right end
  // instead of the link button beside the title.
  bar.m_bShowButton = 1;
  bar.m_strTitle1 = "自选股";
  ASSERT_TRUE(bar.Create(&view));
  bar.SetWindowPos(nullptr, 0, 0, 300, 22, SWP_NOZORDER | SWP_SHOWWINDOW);
  const CImage* image = GetSkinManager()->GetImage("BlockXTitle", "XButton1", "image");
  ASSERT_TRUE(image != nullptr && !image->IsNull());
  ASSERT_GT(image->GetWidth(), image->GetHeight());
  // The image is four cells wide though three looks are tested, so one cell is a quarter of the
  // width and the full height, and the button must have exactly that size.
  const int w = image->GetWidth() / 4, h = image->GetHeight();
  SaveGrab(bar, "title_close_normal");
  ASSERT_EQ(bar.m_rcButton.Width(), w);
  ASSERT_EQ(bar.m_rcButton.Height(), h);
  EXPECT_EQ(bar.m_rcButton.right, 300 - 12);
  const CPoint c = bar.m_rcButton.CenterPoint();
  // The number in each entry is the image cell expected, counted from the left. The actions run on
  // the same bar one after another, so the press happens with the mouse already over the button.
  ExpectButtonLooks(bar, bar.m_rcButton, *image, "title_close_",
                    {
                        {"normal", [] {}, 0},
                        {"hovered", [&] { bar.OnMouseMove(0, c.x, c.y); }, 1},
                        {"pressed", [&] { bar.OnLButtonDown(0, c.x, c.y); }, 2},
                    });
}

TEST(PicturePanel, SmallPictureCentredWiderOneFromTheLeft) {
  EXPECT_EQ(CBlockAd::PicturePlace(CSize(400, 100), CSize(200, 60)), CPoint(100, 20));
  EXPECT_EQ(CBlockAd::PicturePlace(CSize(150, 100), CSize(200, 60)), CPoint(0, 20));
  EXPECT_EQ(CBlockAd::PicturePlace(CSize(150, 40), CSize(200, 60)), CPoint(0, 0));
  EXPECT_EQ(CBlockAd::PicturePlace(CSize(201, 61), CSize(200, 60)), CPoint(0, 0));  // halves toward zero

  PopupSkin skin;
  FakeOwnerView view;
  ASSERT_TRUE(view.CreateTop());
  CBlockAd panel(nullptr);
  panel.m_pOwnerView = &view;
  ASSERT_TRUE(panel.Create(&view));
  panel.SetWindowPos(nullptr, 0, 0, 400, 100, SWP_NOZORDER | SWP_SHOWWINDOW);
  ASSERT_NE(panel.m_pPicture, nullptr);
  ASSERT_FALSE(panel.m_pPicture->IsNull());
  const QImage shot = SaveGrab(panel, "picture_panel");
  EXPECT_EQ(QColor(shot.pixel(5, 5)), QColor(0, 0, 200));  // the owner's background beside the picture
  // The middle of the 400 by 100 panel lies inside a centred picture, so a background colour here
  // would mean that the picture was not drawn.
  EXPECT_NE(QColor(shot.pixel(200, 50)), QColor(0, 0, 200));
  panel.DestroyWindow();
}

}  // namespace
}  // namespace quotarium::test
