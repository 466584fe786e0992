// The text holder: the 25301 chunks and their bounds, the local read, the partner request and the
// server-list texts; the paged text's header, keys and wrapping.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/streams/Buffer.h"
#include "info/list/DlgInfoText.h"
#include "info/list/InfoListHost.h"
#include "info/text/BlockInfoNet.h"
#include "info/text/BlockInfoPage.h"
#include "info/text/BlockWeb.h"
#include "platform/base/Encoding.h"
#include "platform/base/Path.h"
#include "platform/base/VirtualKeys.h"
#include "tests/info/list/InfoListReplies.h"
#include "tests/panels/fakes/PanelFakes.h"
#include "tests/support/TestEnvironment.h"

namespace quotarium::test {
namespace {

// Feeds hand-built replies straight into a text holder, without a server, and watches what reaches
// the recording dialog, web panel and host. A holder keeps one item. RequestText reads the text
// from the item's file or passes a partner link to the host, while chunks fed to the holder fill
// the text until the item's length is reached and the whole is written to that file at the item's
// offset. The paged text takes an item in the same way, wraps what has arrived and turns its pages
// by keys and wheel.
struct RecordingDialog : CDlgInfoText {
  int shown = 0;
  void ShowItemText() override { ++shown; }
};

struct RecordingWeb : CBlockWeb {
  RecordingWeb() : CBlockWeb(nullptr) {}
  std::vector<std::pair<std::string, std::string>> articles;
  void SetArticle(const std::string& text, const std::string& title) override { articles.emplace_back(text, title); }
};

struct RecordingHost : IInfoListHost {
  std::vector<std::string> partner;
  void QueuePartnerRequest(const CBuffer& request) override {
    // Built with an explicit length, since a request holds zero bytes.
    partner.emplace_back(reinterpret_cast<const char*>(request.GetData()), request.GetLength());
  }
};

// A 25301 reply, field by field as the server writes it.
std::string Chunk(std::uint16_t category, std::uint32_t stock, std::uint32_t textOffset, std::uint32_t total,
                  std::uint32_t at, std::uint16_t length, char fill) {
  CBuffer b;
  b.WriteString("");
  b.WriteShort(category);
  b.WriteInt(stock);
  b.WriteInt(textOffset);
  b.WriteInt(total);
  // Counted from the start of the text, while textOffset is the place of the text in its file.
  b.WriteInt(at);
  b.WriteShort(length);
  const std::string bytes(length, fill);
  b.Write(bytes.data(), length);
  return {reinterpret_cast<const char*>(b.GetData()), b.GetLength()};
}

std::string Bytes(const CBuffer& b) { return {reinterpret_cast<const char*>(b.GetData()), b.GetLength()}; }

struct TextHolder : ::testing::Test {
  TempDir dir;
  RecordingHost host;
  RecordingDialog dialog;
  RecordingWeb web;
  // Declared after the dialog and the web panel it points to, so it is destroyed before them.
  CBlockInfoNet holder{nullptr};
  std::string file;
  void SetUp() override {
    SetInfoListHost(&host);
    // Only the path is set here. A test that needs the file writes it first, and others can check
    // that none appears.
    file = dir.str() + "/news.txt";
    CInfoItem item;
    item.category = 300;
    item.stockId = 0;
    item.title = "盘中快讯";
    item.textOffset = 100;
    item.textLength = 10000;
    item.textPath = file;
    holder.SetItem(item);
    holder.m_pTextDialog = &dialog;
    holder.m_pWebPanel = &web;
  }
  void TearDown() override { SetInfoListHost(nullptr); }
};

TEST_F(TextHolder, TheRequestAsksForTheItemsStretch) {
  CBuffer body;
  ASSERT_TRUE(holder.WriteRequest(body));
  EXPECT_EQ(holder.m_nRequestType, 25301);
  // string "", category 300, stock 0, offset 100, length 10000.
  EXPECT_EQ(Bytes(body), std::string("\0\0\x2c\x01\0\0\0\0\x64\0\0\0\x10\x27\0\0", 16));

  CInfoItem expert;
  expert.category = 801;
  expert.serverId = 7;
  holder.SetItem(expert);
  CBuffer list;
  holder.WriteRequest(list);
  EXPECT_EQ(holder.m_nRequestType, 32001);
  // A server-list item is asked for by id, not by offset: the last four bytes are its serverId, 7.
  EXPECT_EQ(Bytes(list), std::string("\xff\xc9\x9a\x3b\x07\0\0\0", 8));
}

TEST_F(TextHolder, ThreeChunksCompleteTheTextAndWriteItAtItsOffset) {
  // The old file is 100 + 10000 + 4 bytes long. The comparison at the end shows that the write
  // replaces the middle stretch alone and neither cuts the file nor moves its tail.
  std::ofstream(file, std::ios::binary) << std::string(100, 'h') << std::string(10000, '?') << "tail";
  Feed(holder, Chunk(300, 0, 100, 10000, 0, 4096, 'a'));
  Feed(holder, Chunk(300, 0, 100, 10000, 4096, 4096, 'b'));
  EXPECT_EQ(holder.m_nReceivedEnd, 8192);
  EXPECT_EQ(dialog.shown, 0);
  EXPECT_TRUE(web.articles.empty());
  EXPECT_EQ(quotarium::test::ReadFileBytes(file).substr(100, 1), "?");  // nothing written before the text is whole
  // The last chunk is the rest: 10000 - 8192 = 1808. It alone sets off the dialog, the article and
  // the write.
  Feed(holder, Chunk(300, 0, 100, 10000, 8192, 1808, 'c'));

  const std::string text = std::string(4096, 'a') + std::string(4096, 'b') + std::string(1808, 'c');
  EXPECT_EQ(holder.m_nTextSize, 10000);
  EXPECT_EQ(holder.GetText(), text);
  EXPECT_EQ(dialog.shown, 1);
  ASSERT_EQ(web.articles.size(), 1u);
  EXPECT_EQ(web.articles[0].second, "盘中快讯");
  EXPECT_EQ(quotarium::test::ReadFileBytes(file), std::string(100, 'h') + text + "tail");
}

TEST_F(TextHolder, AFileThatDoesNotExistIsCreatedWithItsFolder) {
  CInfoItem item = holder.GetItem();
  item.textPath = dir.str() + "/L2Data/news/new.txt";
  item.textOffset = 4;
  item.textLength = 3;
  holder.SetItem(item);
  Feed(holder, Chunk(300, 0, 4, 3, 0, 3, 'x'));
  // In a new file the bytes before the text come out as zeros: offset 4 gives four of them.
  EXPECT_EQ(quotarium::test::ReadFileBytes(item.textPath), std::string(4, '\0') + "xxx");
}

TEST_F(TextHolder, ChunksOutsideTheTextOrForAnotherItemChangeNothing) {
  Feed(holder, Chunk(300, 0, 100, 10000, 0, 4096, 'a'));
  const std::string before = holder.GetText();
  // Each reply must leave the first chunk as it was. In the second, 8192 + 1809 = 10001 is one
  // byte past the total. 0x7FFFFFF0 + 0x20 exceeds the largest signed 32-bit number. 0xFFFFFFF0 is
  // -16 when signed, and its end, -16 + 32 = 16, would lie inside the text, so checking the end
  // alone is not enough.
  struct Case {
    const char* what;
    std::string reply;
  } cases[] = {
      {"length 0", Chunk(300, 0, 100, 10000, 4096, 0, 'z')},
      {"past the total", Chunk(300, 0, 100, 10000, 8192, 1809, 'z')},
      {"another text offset", Chunk(300, 0, 101, 10000, 0, 10, 'z')},
      {"another category", Chunk(301, 0, 100, 10000, 0, 10, 'z')},
      {"another total", Chunk(300, 0, 100, 9999, 0, 10, 'z')},
      {"an offset near 2^31", Chunk(300, 0, 100, 10000, 0x7FFFFFF0u, 0x20, 'z')},
      {"a negative offset", Chunk(300, 0, 100, 10000, 0xFFFFFFF0u, 0x20, 'z')},
  };
  for (const Case& c : cases) {
    Feed(holder, c.reply);
    EXPECT_EQ(holder.GetText(), before) << c.what;
    EXPECT_EQ(holder.m_nReceivedEnd, 4096) << c.what;
  }
  // The text never became whole, so nothing was written.
  EXPECT_FALSE(FileExists(file));

  // A total above 16 MB is refused even when the item says so.
  CInfoItem huge = holder.GetItem();
  // 17 << 20 is 17825792, and 16 MB is 16777216. The chunk below names the same total as the item,
  // so it is the cap that refuses it.
  huge.textLength = 17 << 20;
  holder.SetItem(huge);
  Feed(holder, Chunk(300, 0, 100, 17u << 20, 0, 16, 'z'));
  // SetItem does not drop the text already held: the size and bytes from the first item are still
  // there.
  EXPECT_EQ(holder.m_nTextSize, 10000);
  EXPECT_EQ(holder.GetText(), before);
}

TEST_F(TextHolder, TheLocalTextIsReadToTheFilesEndAndNoFurther) {
  // 110 bytes in all, so the text at offset 100 is ten bytes long.
  std::ofstream(file, std::ios::binary) << std::string(100, 'h') << "abcdefghij";
  const std::string body = quotarium::test::ReadFileBytes(file).substr(100);
  struct Case {
    std::int32_t offset, length;
    std::string text;
  } cases[] = {
      {100, 0, body},                    // 0: to the end
      {100, 500, body},                  // past the end: cut to what the file holds
      {98, 2, "hh"},
      {-1, 5, ""},                       // refused
      {5000, 0, ""},                     // past the file
  };
  // One holder serves all the cases, so a refused read must also clear the text of the case
  // before: after "hh", offset -1 leaves it empty.
  for (const Case& c : cases) {
    CInfoItem item = holder.GetItem();
    item.textOffset = c.offset;
    item.textLength = c.length;
    holder.SetItem(item);
    holder.RequestText();
    // GetTextBytes may give null when there is no text, and a std::string must not be built from
    // null.
    EXPECT_EQ(std::string(holder.GetTextBytes() ? holder.GetTextBytes() : ""), c.text)
        << c.offset << "," << c.length;
  }
  // The dialog is refreshed after each of the five reads, the refused ones included.
  EXPECT_EQ(dialog.shown, 5);
  EXPECT_TRUE(web.articles.empty());
}

TEST_F(TextHolder, APartnerLinkIsAskedForWithoutItsFragment) {
  CInfoItem item;
  item.category = 700;
  item.stockId = 600000;
  item.title = "个股新闻";
  item.link = "http://news.test/a b/20240105/x.html#comments";
  holder.SetItem(item);
  holder.RequestText();
  ASSERT_EQ(host.partner.size(), 1u);
  // The fragment is cut off and the rest encoded: colon and slash as lower-case hex escapes, the
  // space as a plus sign, the dots as they are.
  const std::string encoded = "http%3a%2f%2fnews.test%2fa+b%2f20240105%2fx.html";
  CBuffer expected;
  // The length leaves itself out: 4 bytes of id, 2 of category and 2 of string length make the 8,
  // and the 48 encoded characters bring it to 56.
  expected.WriteInt(static_cast<std::uint32_t>(8 + encoded.size()));
  expected.WriteInt(600000);
  expected.WriteShort(702);
  expected.WriteString(encoded);
  EXPECT_EQ(host.partner[0], Bytes(expected));
  // The web panel gets an article with the item's title before any reply has come.
  ASSERT_EQ(web.articles.size(), 1u);
  EXPECT_EQ(web.articles[0].second, "个股新闻");
}

// A server-list text reply: the key, then the LZHUF block of the status and four strings.
std::string ServerText(std::uint32_t key, std::uint8_t status) {
  CBuffer entry;
  // The status goes first: 1 marks a text, and a reply with 0 is dropped.
  entry.WriteByte(status);
  entry.WriteString("专家正文");
  entry.WriteString("专家标题");
  entry.WriteString("作者");
  entry.WriteString("2026-12-17 09:31:05");
  return PackedReply(key, entry);
}

TEST_F(TextHolder, AServerListTextIsShownWithItsOwnTitleAndNotStored) {
  CInfoItem item;
  item.category = 800;
  item.stockId = 600000;
  item.serverId = 3;
  holder.SetItem(item);
  // The key has to match the item's stock, 600000, so this reply is dropped in spite of its good
  // status.
  Feed(holder, ServerText(600001, 1));  // another stock
  Feed(holder, ServerText(600000, 0));  // not a text
  EXPECT_FALSE(holder.HasText());
  Feed(holder, ServerText(600000, 1));
  EXPECT_EQ(holder.GetText(), "专家正文");
  ASSERT_EQ(web.articles.size(), 1u);
  // The title comes from the reply; the item was given none.
  EXPECT_EQ(web.articles[0], std::make_pair(std::string("专家正文"), std::string("专家标题")));
}

// The paged text in a window 20 lines high.
struct PagedText : ::testing::Test {
  TempDir dir;
  FakeOwnerView view;
  CBlockInfoPage page{nullptr};
  void SetUp() override {
    ASSERT_TRUE(view.CreateTop());
    page.m_pOwnerView = &view;
    ASSERT_TRUE(page.Create(nullptr));
    page.MoveWindow(0, 0, 380, 10);
    // The header and line heights are read after the first move, and this one builds on them. Room
    // for 21 lines and 3 pixels below the header gives 20 lines a page.
    page.MoveWindow(0, 0, 380, page.m_nHeaderHeight + 21 * page.m_nLineHeight + 3);
    ASSERT_EQ(page.m_nLinesPerPage, 20);
  }
  void Show(int lines) {
    std::string text;
    // The break goes before each line but the first, so 45 lines hold 44 breaks and no empty line
    // follows the last.
    for (int i = 1; i <= lines; ++i) text += (i > 1 ? "\r\n第" : "第") + std::to_string(i) + "行";
    const std::string file = dir.str() + "/t.txt";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the page reads it.
    std::ofstream(file, std::ios::binary) << Utf8ToGbk(text);
    CInfoItem item;
    item.category = 300;
    item.textPath = file;
    page.SetItem(item);
    page.RequestData();
  }
};

TEST_F(PagedText, FortyFiveLinesAreThreePagesAndTheKeysTurnThem) {
  Show(45);
  ASSERT_EQ(page.LineCount(), 45);
  EXPECT_EQ(page.Line(44), "第45行");
  EXPECT_EQ(page.PageHeader(), "第1页/共3页");
  EXPECT_TRUE(page.m_bBarShown);
  EXPECT_EQ(page.m_scrollBar.GetInfo().nMax, 40 + 20 - 1);
  struct Step {
    UINT key;
    int first;
  } steps[] = {{VK_NEXT, 20}, {VK_NEXT, 40}, {VK_NEXT, 40}, {VK_HOME, 0},  {VK_UP, 0},
               {VK_DOWN, 1},  {VK_END, 40},  {VK_PRIOR, 20}, {VK_PRIOR, 0}};
  // The steps build on each other: each key starts from the line where the one before left off.
  for (const Step& s : steps) {
    page.OnKeyDown(s.key);
    EXPECT_EQ(page.m_nFirstLine, s.first) << s.key;
  }
  // Down stops where the last line stands at the page's foot.
  page.m_nFirstLine = 24;
  page.OnKeyDown(VK_DOWN);
  page.OnKeyDown(VK_DOWN);
  EXPECT_EQ(page.m_nFirstLine, 25);
  page.m_nFirstLine = 40;
  EXPECT_EQ(page.PageHeader(), "第3页/共3页");
}

TEST_F(PagedText, ATextThatFitsHasNoBarAndLeavesTheWheel) {
  Show(20);
  EXPECT_EQ(page.PageHeader(), "第1页/共1页");
  EXPECT_FALSE(page.m_bBarShown);
  // False leaves the wheel unhandled, as there is nothing to scroll; with one line more the page
  // takes it.
  EXPECT_FALSE(page.OnMouseWheel(0, -120, 0, 0));
  Show(21);
  EXPECT_TRUE(page.m_bBarShown);
  EXPECT_TRUE(page.OnMouseWheel(0, -120, 0, 0));  // one line a notch
  EXPECT_EQ(page.m_nFirstLine, 1);
}

TEST_F(PagedText, ChunksAreWrappedAsTheyArrive) {
  CInfoItem item;
  item.category = 300;
  item.textLength = 8;
  item.textPath = dir.str() + "/c.txt";
  page.SetItem(item);
  // Half of the text is enough to be laid out: 4 of its 8 bytes already make a line.
  Feed(page, Chunk(300, 0, 0, 8, 0, 4, 'a'));
  ASSERT_EQ(page.LineCount(), 1);
  EXPECT_EQ(page.Line(0), "aaaa");
  // This chunk has to lengthen the line already there, which means that the wrapping is done anew
  // and not merely added to.
  Feed(page, Chunk(300, 0, 0, 8, 4, 4, 'b'));
  EXPECT_EQ(page.Line(0), "aaaabbbb");
}

}  // namespace
}  // namespace quotarium::test
