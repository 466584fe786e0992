/*
 * Checks the services a program shares with the desktop: clipboard, registered messages, tray
 * icon, hot keys, sound, autostart and starting programs. Tray and hot key events come back as
 * window messages, which a MessageWnd records for the numbers it listens to. Much of this state
 * outlives a single window, so the tests take away the icons, hot keys, recorder and autostart
 * entry they put in place. Sounds and started programs run on their own, and the tests pump until
 * the result shows.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSystemTrayIcon>
#include <QTest>

#include <fstream>
#include <thread>

#include "platform/base/VirtualKeys.h"
#include "platform/ui/controls/MessageBox.h"
#include "platform/ui/desktop/Autostart.h"
#include "platform/ui/desktop/Clipboard.h"
#include "platform/ui/desktop/HotKey.h"
#include "platform/ui/desktop/Program.h"
#include "platform/ui/desktop/RegisteredMessage.h"
#include "platform/ui/desktop/Sound.h"
#include "platform/ui/desktop/TrayIcon.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/support/TestEnvironment.h"

namespace {

using uitest::RecordingWnd;

class MessageWnd : public CWnd {
 public:
  // One entry per message: the number, then wParam and lParam.
  std::vector<std::pair<UINT, std::pair<WPARAM, LPARAM>>> got;
  // Has to be called before the message arrives, since nothing is recorded for other numbers. The
  // number is captured by value, so several can be listened to side by side.
  void Listen(UINT message) {
    OnMessage(message, [this, message](WPARAM w, LPARAM l) -> LRESULT {
      got.push_back({message, {w, l}});
      return 0;
    });
  }
};

TEST(Desktop, ClipboardTextRoundTrips) {
  // The text mixes Chinese characters, a tab and CRLF line ends, and all of them must come back
  // unchanged.
  ASSERT_TRUE(SetClipboardText("浦发银行--相关表\r\n600000\t1.00\r\n"));
  EXPECT_EQ(GetClipboardText(), "浦发银行--相关表\r\n600000\t1.00\r\n");
}

TEST(Desktop, RegisteredMessagesAreStablePerName) {
  const UINT tray = RegisterWindowMessage("Tray.{47BCDAC1-2E6F-4f9a-9A3F-68A3B97CE33F}");
  // Registered messages start at 0xC000, above the WM_APP range, so they cannot collide with a
  // program's own numbers.
  EXPECT_GE(tray, 0xC000u);
  EXPECT_EQ(RegisterWindowMessage("Tray.{47BCDAC1-2E6F-4f9a-9A3F-68A3B97CE33F}"), tray);
  EXPECT_NE(RegisterWindowMessage("other"), tray);
}

TEST(Desktop, TrayIconWorksWhereThereIsATrayAndFailsQuietlyElsewhere) {
  MessageWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, nullptr, "frame", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  const UINT message = WM_APP + 0x44D;
  frame.Listen(message);
  NOTIFYICONDATA nid;
  nid.hWnd = frame.m_hWnd;
  nid.uID = 128;
  nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  nid.uCallbackMessage = message;
  nid.szTip = "TavrinPilotrade";
  // Without a tray each call has to report failure and do nothing more. The rest of the test needs
  // a real icon and is skipped.
  if (!IsTrayAvailable()) {
    EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, &nid));
    EXPECT_FALSE(Shell_NotifyIcon(NIM_MODIFY, &nid));
    EXPECT_FALSE(Shell_NotifyIcon(NIM_DELETE, &nid));
    GTEST_SKIP() << "no system tray here";
  }
  ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &nid));
  EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, &nid));  // once per window and id
  QSystemTrayIcon* icon = FindTrayIcon(frame.m_hWnd, 128);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->toolTip(), QStringLiteral("TavrinPilotrade"));
  // Raises the Qt signals directly, as no click can be made on the real tray. The frame has both
  // messages right after, without a pump. wParam carries the icon's id and lParam the mouse
  // message.
  Q_EMIT icon->activated(QSystemTrayIcon::DoubleClick);
  Q_EMIT icon->activated(QSystemTrayIcon::Context);
  ASSERT_EQ(frame.got.size(), 2u);
  EXPECT_EQ(frame.got[0].second, (std::pair<WPARAM, LPARAM>{128, WM_LBUTTONDBLCLK}));
  EXPECT_EQ(frame.got[1].second, (std::pair<WPARAM, LPARAM>{128, WM_RBUTTONUP}));
  // In GBK this is 40 single bytes and 16 characters of two bytes, 72 in all. Eleven characters
  // fit, 40 + 22 = 62; a twelfth would need 64.
  nid.szTip = std::string(40, 'x') + "中文提示中文提示中文提示中文提示";
  ASSERT_TRUE(Shell_NotifyIcon(NIM_MODIFY, &nid));
  EXPECT_EQ(icon->toolTip().toStdString(), std::string(40, 'x') + "中文提示中文提示中文提");  // 62 of the 63 GBK bytes: no half character
  EXPECT_TRUE(Shell_NotifyIcon(NIM_DELETE, &nid));
  EXPECT_EQ(FindTrayIcon(frame.m_hWnd, 128), nullptr);
}

TEST(Desktop, HotKeyPostsWmHotkeyAndIsTakenBeforeTheFocusedWindow) {
  MessageWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, nullptr, "frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
  frame.Listen(WM_HOTKEY);
  RecordingWnd view;
  ASSERT_TRUE(view.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &frame, 1));
  ASSERT_TRUE(RegisterHotKey(frame.m_hWnd, 40961, MOD_CONTROL | MOD_SHIFT, 'X'));
  // The combination can be held once only, even by the same window under another id.
  EXPECT_FALSE(RegisterHotKey(frame.m_hWnd, 40962, MOD_CONTROL | MOD_SHIFT, 'X'));  // taken
  QTest::keyClick(view.GetWidget(), Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(view.GetWidget(), Qt::Key_X, Qt::ControlModifier);
  // The hot key message is posted and not sent, so it arrives only when the queue is pumped.
  ASSERT_TRUE(uitest::Pump([&] { return !frame.got.empty(); }));
  EXPECT_EQ(frame.got[0].second.first, 40961u);
  // The low word holds the modifiers and the high word the key.
  EXPECT_EQ(frame.got[0].second.second, MAKELPARAM(MOD_CONTROL | MOD_SHIFT, 'X'));
  int viewKeys = 0;
  // Each match adds 1. If the hot key had also gone through to the view, the count would be 2.
  for (const auto& n : view.notes) viewKeys += n.message == WM_KEYDOWN && n.a == 'X';
  EXPECT_EQ(viewKeys, 1);  // only the plain Ctrl+X reached the view
  EXPECT_TRUE(UnregisterHotKey(frame.m_hWnd, 40961));
  EXPECT_FALSE(UnregisterHotKey(frame.m_hWnd, 40961));
  frame.got.clear();
  // After unregistering, the same keys must no longer bring a hot key message.
  QTest::keyClick(view.GetWidget(), Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
  uitest::Pump();
  EXPECT_TRUE(frame.got.empty());
}

TEST(Desktop, SoundPlaysAnExistingWaveFileWithoutWaitingForItsEnd) {
  quotarium::test::TempDir dir;
  const std::string wav = dir.str() + "/NewMsg.wav";
  {
    // 0.1 s of 8 kHz 16-bit mono silence.
    const std::uint32_t samples = 800;
    // Two bytes per sample give 1600 bytes, and 800 samples at 8000 a second last 0.1 s.
    const std::uint32_t dataBytes = samples * 2;
    std::ofstream out(wav, std::ios::binary);
    // Writes the bytes in the machine's own order, which is the little-endian order a RIFF file
    // needs on the usual platforms.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // This size leaves out the 8 bytes of the RIFF tag and the size field itself: 4 for WAVE, 24
    // for the format chunk and 8 for the data chunk's head make 36. The stream closes at the end
    // of this block, so the file is complete before it is played.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    const std::string silence(dataBytes, '\0');
    out.write(silence.data(), dataBytes);
  }
  // A missing file is reported at once, even though the playing itself is asynchronous.
  EXPECT_FALSE(PlaySound(dir.str() + "/missing.wav", nullptr, SND_ASYNC | SND_FILENAME));
  EXPECT_TRUE(PlaySound(wav, nullptr, SND_ASYNC | SND_FILENAME));
  // The media back end decodes on its own thread; under a loaded test run that can take seconds.
  EXPECT_TRUE(uitest::Pump([] { return !IsSoundLoading(); }, 60000));
  // Purging stops the sound, so nothing is playing afterwards whether or not the 0.1 s had run
  // out.
  EXPECT_TRUE(PlaySound("", nullptr, SND_PURGE));
  EXPECT_FALSE(IsSoundPlaying());
}

TEST(Desktop, AWarningBeepIsHeardByTheRecorderToo) {
  std::vector<UINT> heard;
  SetMessageBeepRecorder([&heard](UINT type) { heard.push_back(type); });
  EXPECT_TRUE(MessageBeep(MB_ICONEXCLAMATION));
  // The recorder refers to the local vector, so it is removed before the vector goes. The second
  // beep then leaves no trace in it.
  SetMessageBeepRecorder(nullptr);
  MessageBeep(MB_ICONEXCLAMATION);
  EXPECT_EQ(heard, std::vector<UINT>{MB_ICONEXCLAMATION});
}

TEST(Desktop, AutostartEntryIsAnXdgDesktopFileWithTheProgramQuoted) {
  const std::string name = "Quotarium";
  // Clears an entry left by an earlier run. Removing must succeed even when there is nothing to
  // remove.
  ASSERT_TRUE(RemoveAutostartEntry(name));
  EXPECT_FALSE(HasAutostartEntry(name));
  ASSERT_TRUE(SetAutostartEntry(name, "/opt/报价 终端/Quotarium$x"));
  EXPECT_TRUE(HasAutostartEntry(name));
  QFile file(QString::fromStdString(AutostartEntryPath(name)));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const std::string text = file.readAll().toStdString();
  EXPECT_NE(text.find("[Desktop Entry]\n"), std::string::npos);
  // The path contains a space, so it stands in quotes, and inside them the dollar sign needs a
  // backslash.
  EXPECT_NE(text.find("Exec=\"/opt/报价 终端/Quotarium\\$x\"\n"), std::string::npos);
  // The name becomes part of a file name, so one that leads out of the folder is refused. A
  // command with a line break is refused too, since it would add a second line to the entry.
  EXPECT_FALSE(SetAutostartEntry("../evil", "/bin/true"));
  EXPECT_FALSE(SetAutostartEntry(name, "/bin/true\nExec=/bin/sh"));
  ASSERT_TRUE(RemoveAutostartEntry(name));
  EXPECT_FALSE(HasAutostartEntry(name));
}

TEST(Desktop, ProgramsStartWithTheirArgumentsAsGivenAndNoShell) {
  quotarium::test::TempDir dir;
  // One argument, however it reads to a shell: the file gets exactly this name.
  const std::string name = dir.str() + "/a b; touch pwned";
  long long pid = 0;
  // The program gets a relative name, so the file appears in the working directory passed as third
  // argument.
  ASSERT_TRUE(StartProgram("/usr/bin/touch", {"a b; touch pwned"}, dir.str(), &pid));
  EXPECT_GT(pid, 0);
  // StartProgram does not wait for the program to finish, so the file may turn up a little later.
  EXPECT_TRUE(uitest::Pump([&] { return QFile::exists(QString::fromStdString(name)); }));
  // A shell would have split the argument at the semicolon and run a second touch, which would
  // have made this file.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.str() + "/pwned")));
  EXPECT_FALSE(StartProgram(dir.str() + "/no-such-program"));
}

}  // namespace
