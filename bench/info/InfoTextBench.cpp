// A 64 KB article arriving in 16 chunks of 4,096 bytes: each chunk read into the paged text,
// which wraps the whole text again (as it does on every chunk), and the first page painted
// offscreen. Apart from it, what keeping the text costs: the same chunks into the holder, which
// writes the whole text once, when it is complete, into a 1 MB text file at its place (the file
// replaced atomically, flushed to disk). Beside both, one CleanNewsText of the whole text in the
// same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <filesystem>
#include <string>
#include <vector>

#include "core/streams/Buffer.h"
#include "core/streams/TextHelpers.h"
#include "core/util/ColorScheme.h"
#include "info/text/BlockInfoPage.h"
#include "panels/colors/DefaultColors.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Encoding.h"
#include "platform/ui/Dc.h"
#include "skin/core/SkinManager.h"

namespace {

constexpr std::uint32_t kSize = 64 * 1024;
constexpr std::uint16_t kChunk = 4096;

void Setup() {
  static const bool done = [] {
    static int argc = 1;
    static char name[] = "bench_info";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
    LoadStartupSkin();
    BuildDefaultColorTable(GetColorScheme(), FALSE);
    return true;
  }();
  (void)done;
}

// A news article of exactly kSize GBK bytes: paragraphs of Chinese sentences and figures.
std::string Article() {
  const std::string sentence = Utf8ToGbk("今日两市震荡整理，沪指收报3215.42点，成交额较上一交易日放大12.5%。");
  std::string gbk;
  for (int n = 0; gbk.size() < kSize; ++n) gbk += n % 4 == 3 ? sentence + "\r\n" : sentence;
  gbk.resize(WholeCharacters(gbk, kSize));
  gbk.resize(kSize, ' ');
  return gbk;
}

// The 16 replies of the article, as the server sends them.
std::vector<std::string> Replies(const std::string& text, std::uint16_t category, std::uint32_t textOffset) {
  std::vector<std::string> replies;
  for (std::uint32_t at = 0; at < kSize; at += kChunk) {
    CBuffer b;
    b.WriteString("");
    b.WriteShort(category);
    b.WriteInt(0);
    b.WriteInt(textOffset);
    b.WriteInt(kSize);
    b.WriteInt(at);
    b.WriteShort(kChunk);
    b.Write(text.data() + at, kChunk);
    replies.emplace_back(reinterpret_cast<const char*>(b.GetData()), b.GetLength());
  }
  return replies;
}

// The article's item: category 300 at the start of its text file, or, with no file, the
// per-stock list 103 that has no local file.
CInfoItem ArticleItem(const std::string& file, std::int32_t at) {
  CInfoItem item;
  item.category = static_cast<std::int16_t>(file.empty() ? 103 : 300);
  item.textOffset = at;
  item.textLength = kSize;
  item.textPath = file;
  return item;
}

void Feed(CBlockInfoNet& holder, const std::vector<std::string>& replies) {
  for (const std::string& reply : replies) {
    CBuffer body;
    body.Write(reply.data(), static_cast<std::uint32_t>(reply.size()));
    holder.OnReply(body);
  }
}

void BM_ArticleInSixteenChunksWrappedAndPainted(benchmark::State& state) {
  Setup();
  const std::vector<std::string> replies = Replies(Article(), 103, 0);
  QImage image(600, 800, QImage::Format_RGB32);
  for (auto _ : state) {
    CBlockInfoPage page(nullptr);
    page.m_rcDraw = CRect(0, 0, image.width(), image.height());
    page.RecalcLayout();
    page.SetItem(ArticleItem("", 0));
    Feed(page, replies);
    CDC dc;
    dc.AttachImage(&image);
    page.OnDraw(&dc);
    benchmark::DoNotOptimize(page.LineCount());
  }
}
BENCHMARK(BM_ArticleInSixteenChunksWrappedAndPainted)->Unit(benchmark::kMillisecond);

void BM_ArticleInSixteenChunksKeptInAMegabyteTextFile(benchmark::State& state) {
  Setup();
  constexpr std::int32_t kAt = 512 * 1024;
  const std::vector<std::string> replies = Replies(Article(), 300, kAt);
  const std::string file = (std::filesystem::temp_directory_path() / "quotarium-bench-article.txt").string();
  SaveFileAtomically(file, std::string(1024 * 1024, 'x'));
  for (auto _ : state) {
    CBlockInfoNet holder(nullptr);
    holder.SetItem(ArticleItem(file, kAt));
    Feed(holder, replies);
    benchmark::DoNotOptimize(holder.m_nReceivedEnd);
  }
  std::filesystem::remove(file);
}
BENCHMARK(BM_ArticleInSixteenChunksKeptInAMegabyteTextFile)->Unit(benchmark::kMillisecond);

void BM_CleanNewsTextOfTheWholeArticle(benchmark::State& state) {
  Setup();
  const std::string text = GbkToUtf8(Article());
  std::vector<std::string> lines;
  for (auto _ : state) {
    CleanNewsText(lines, text, 72);
    benchmark::DoNotOptimize(lines.size());
  }
}
BENCHMARK(BM_CleanNewsTextOfTheWholeArticle)->Unit(benchmark::kMillisecond);

}  // namespace
