// Opening the settings container (four pages, about 40 controls) offscreen: made, laid out and
// painted once, then closed; with the window-skinning hook on the default theme beside the same
// dialog unskinned, in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <filesystem>
#include <unistd.h>

#include "app/settings/dialogs/DlgSetting.h"
#include "platform/sys/Folders.h"
#include "platform/sys/Profile.h"
#include "skin/core/SkinManager.h"
#include "skin/hook/WindowSkinHook.h"

namespace {

void OpenSettings(benchmark::State& state) {
  int controls = 0;
  for (auto _ : state) {
    CDlgSetting dlg;
    dlg.Create(CDlgSetting::IDD);
    dlg.GetWidget()->grab();
    controls = static_cast<int>(dlg.GetWidget()->findChildren<QWidget*>().size());
    dlg.DestroyWindow();
    // As the program's event loop would: the deletions and whatever else the dialog posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents();
  }
  state.SetLabel(std::to_string(controls) + " widgets, " + std::to_string(SkinnerCount()) + " skinners left");
}

void BM_SettingsUnskinned(benchmark::State& state) { OpenSettings(state); }

void BM_SettingsSkinned(benchmark::State& state) {
  InstallSkinHook(QUOTARIUM_DEFAULT_THEME);
  OpenSettings(state);
  RemoveSkinHook();
}

BENCHMARK(BM_SettingsUnskinned)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettingsSkinned)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const auto dir = std::filesystem::temp_directory_path() / ("bench_skin_dialogs." + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "prog" / "L2Data");
  std::filesystem::create_directories(dir / "share");
  SetProgramFolder((dir / "prog").string());
  SetSharedFolder((dir / "share").string());
  SetProfileKey("bench_skin_dialogs");
  GetSkinManager()->SetFolderMode(true);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  FreeSkinManager();
  std::filesystem::remove_all(dir);
  return 0;
}
