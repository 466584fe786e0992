// The start-up of the application object: one instance, its order, the boards of a first start.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/shell/SingleInstance.h"
#include "net/protocol/ServerKey.h"
#include "net/protocol/WorkerThread.h"
#include "core/boards/BoardStore.h"
#include "core/goods/Goods.h"
#include "core/info/InfoMenu.h"
#include "core/util/ColorScheme.h"
#include "platform/base/Encoding.h"
#include "platform/ui/NewMenu.h"
#include "tests/app/shell/ShellFixture.h"

namespace {

// Checks how the application starts and ends, mostly by calling InitInstance on a fresh fixture
// and reading back the list of steps it recorded. That list shows both the order of a full start
// and the step at which a refused start ended. Settings, boards and files that should influence a
// start are written before InitInstance, because it reads them as it runs. The single-instance
// lock is also tested alone, across a forked process, and the exit is tested with a worker that is
// slow to stop.
TEST(SingleInstanceTest, OneHolderAtATimeAndNoStaleLockAfterAKill) {
  quotarium::test::TempDir dir;
  const std::string path = (dir.path() / "lock").string();
  CSingleInstance first, second;
  ASSERT_TRUE(first.Acquire(path));
  EXPECT_FALSE(second.Acquire(path));
  first.Release();
  EXPECT_TRUE(second.Acquire(path));
  second.Release();

  // A holder killed outright leaves the lock free.
  int ready[2];
  // The pipe makes the parent wait until the child has tried for the lock; without it the parent
  // could take the lock first.
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    // The child sleeps in pause until it is killed, so neither Release nor a destructor runs and
    // only the end of the process can free the lock.
    CSingleInstance held;
    const char ok = held.Acquire(path) ? '1' : '0';
    (void)!::write(ready[1], &ok, 1);
    ::pause();
    ::_exit(0);
  }
  char ok = 0;
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  EXPECT_EQ(ok, '1');
  EXPECT_FALSE(first.Acquire(path));
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  // The child has been reaped by now, so its hold on the lock is gone and no retry is needed.
  EXPECT_TRUE(first.Acquire(path));
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST(StartupTest, ASecondInstanceEndsWithoutAWindow) {
  ShellFixture f;
  CSingleInstance running;
  ASSERT_TRUE(running.Acquire(SingleInstancePath()));
  EXPECT_FALSE(f.app->InitInstance());
  EXPECT_EQ(f.app->m_pMainWnd, nullptr);
  // The lock is tested before anything else: a refused start has recorded this one step and no
  // window exists.
  EXPECT_EQ(f.app->StartupSteps(), std::vector<std::string>{"instance"});
}

TEST(StartupTest, FirstStartRunsInOrderAndMakesTheDefaultBoards) {
  ShellFixture f;
  ASSERT_TRUE(f.app->InitInstance());
  const std::vector<std::string> order{"instance",       "clock",       "settings",    "folders",      "skin",
                                       "colors",         "boards",      "information menu", "chart defaults", "character lists",
                                       "quote caches",   "goods",       "share capital", "bulletins",   "hosts",        "grid layouts",
                                       "watch stores",   "formulas",    "server key",  "main frame",   "analysis cache", "post popups",
                                       "post probes"};
  // The whole lists are compared, so an extra, missing or swapped step fails; a new start-up step
  // has to be added here at its place.
  EXPECT_EQ(f.app->StartupSteps(), order);
  ASSERT_NE(f.Frame(), nullptr);
  EXPECT_TRUE(f.Frame()->IsWindowVisible());
  // The pop-up menus wear the skin's colours: the tool bar's face and text.
  ASSERT_NE(CMenuTheme::Current(), nullptr);
  EXPECT_EQ(CMenuTheme::Current()->face, GetColorScheme()[42]);
  EXPECT_EQ(CMenuTheme::Current()->text, GetColorScheme()[44]);

  for (int i = 0; i <= 8; ++i)
    EXPECT_TRUE(BoardExists("自定义板块", i == 0 ? "自选股" : "自选股" + std::to_string(i))) << i;
  std::vector<CGoods*> common;
  LoadBoardGoods("自定义板块", "常用指数", common);
  std::vector<std::uint32_t> ids;
  for (CGoods* g : common) ids.push_back(g->GetId());
  // The order of the common indices counts here, while the next check asks only for membership.
  EXPECT_EQ(ids, (std::vector<std::uint32_t>{1399006, 1, 1399001, 300, 1399005}));
  for (std::uint32_t id : {16u, 10u, 1u, 12u, 11u, 13u}) EXPECT_TRUE(BoardContains("自定义板块", "重点指数", id)) << id;
  // The information menu of the shipped columns, installed as the pages are.
  ASSERT_EQ(InfoMenuGroups().size(), 3u);
  EXPECT_EQ(InfoMenuGroups()[0].name, "衡川信息");
  EXPECT_EQ(InfoMenuGroups()[0].entries.size(), 6u);
  EXPECT_EQ(InfoMenuGroups()[1].entries, (std::vector<std::string>{"今日新闻", "券商信息"}));
  EXPECT_EQ(OwnColumnNames(), (std::vector<std::string>{"盘中快讯", "机构视点"}));
  f.app->ExitInstance();
}

TEST(StartupTest, AFolderSkinThatIsMissingStopsTheStart) {
  ShellFixture f;
  WriteProfileInt("SystemL2", "bSkinType", 1);
  WriteProfileString("System", "SkinTemplate", "无此皮肤");
  EXPECT_FALSE(f.app->InitInstance());
  EXPECT_EQ(f.app->m_pMainWnd, nullptr);
  // A step is recorded even when it fails, so the last entry names where the start ended.
  EXPECT_EQ(f.app->StartupSteps().back(), "skin");
}

TEST(StartupTest, BoardsAndTheInformationMenuTheUserChangedStayAsTheyAre) {
  ShellFixture f;
  // This board exists but is empty, the next holds a single stock; neither may be filled up with
  // the default indices.
  CreateBoard("自定义板块", "常用指数");
  SaveBoardIds("自定义板块", "重点指数", {1});
  // The menu file is written in GBK, so the UTF-8 literal is converted first. It declares one
  // group without entries, hence one group and no own columns below.
  AppFixture::WriteFile(f.Program("L2Data/ZXMenu.ini"), Utf8ToGbk("[zx]\r\nnum=1\r\n[zx1]\r\nname=我的资讯\r\n"));
  ASSERT_TRUE(f.app->InitInstance());
  EXPECT_FALSE(BoardContains("自定义板块", "常用指数", 1399006));
  EXPECT_FALSE(BoardContains("自定义板块", "重点指数", 16));
  ASSERT_EQ(InfoMenuGroups().size(), 1u);
  EXPECT_EQ(InfoMenuGroups()[0].name, "我的资讯");
  EXPECT_TRUE(OwnColumnNames().empty());
  f.app->ExitInstance();
}

// A worker that takes its time to finish once told to stop, and notes the file as it was then.
class SlowWorker : public CWorkerThread {
 public:
  explicit SlowWorker(std::filesystem::path watched) : m_watched(std::move(watched)) {}
  // Stays at the smallest time if the file does not exist when the worker ends, so that any later
  // save compares as newer.
  std::filesystem::file_time_type seenAtEnd = std::filesystem::file_time_type::min();

 protected:
  // The pause after the stop signal gives an exit that does not wait time to save first. The
  // worker would then see the saved file, and the test's comparison of times would fail.
  int Run() override {
    m_stopEvent.Wait();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::error_code ec;
    // The overload with an error code does not throw when the file is missing, which is a normal
    // case here.
    const auto time = std::filesystem::last_write_time(m_watched, ec);
    if (!ec) seenAtEnd = time;
    return 0;
  }

 private:
  std::filesystem::path m_watched;
};

TEST(StartupTest, ExitWaitsForASlowWorkerBeforeAnythingIsSaved) {
  ShellFixture f;
  ASSERT_TRUE(f.app->InitInstance());
  const std::filesystem::path goods = f.Program("L2Data/Goods5.dat");
  SlowWorker worker(goods);
  ASSERT_TRUE(worker.Start());
  // The application gets a pointer to a local object, which has to outlive ExitInstance.
  f.app->AddWorker(&worker);
  f.CloseMainWindow();
  f.app->ExitInstance();
  EXPECT_TRUE(worker.IsIdle());
  ASSERT_TRUE(std::filesystem::exists(goods));
  // Saved after the worker's end: not the file the worker saw, if it saw one at all.
  EXPECT_GT(std::filesystem::last_write_time(goods), worker.seenAtEnd);
}

TEST(StartupTest, AServerKeySettingThatIsNotA1024BitModulusIsRefusedAndSaidSo) {
  ShellFixture f;
  const std::vector<std::uint8_t> saved = ServerPublicKey().modulus;
  // Each hex digit carries four bits, so 128 digits fall short of the 256 that 1024 bits take.
  WriteProfileString("Socket", "ServerKey", std::string(128, 'A'));  // 512 bits
  // Unlike a missing skin, a refused key does not stop the start; the former key stays in use and
  // the status text reports it.
  ASSERT_TRUE(f.app->InitInstance());
  EXPECT_EQ(ServerPublicKey().modulus, saved);
  EXPECT_TRUE(ShellFixture::WaitFor([&] { return f.Frame()->LastStatusText() == kServerKeyRefusedText; }))
      << f.Frame()->LastStatusText();
  f.CloseMainWindow();
  f.app->ExitInstance();
}

}  // namespace
