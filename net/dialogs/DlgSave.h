#pragma once

#include <string>

#include "net/download/SaveThread.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/RangeCtrls.h"

// "正在处理收盘数据...": the progress of the closing job's processing. The worker posts each update
// with its values; the dialog shows them on the user-interface thread.
class CDlgSave : public CDialog, public ISaveProgressSink {
 public:
  static constexpr UINT IDD = 3063;
  enum : UINT { kProgress = 1016, kHide = 1002 };

  explicit CDlgSave(CSaveThread& thread, CWnd* parent = nullptr);
  ~CDlgSave() override;

  // Makes the modeless dialog under the main window when it does not exist.
  void CreateOnce(CWnd* main);
  // UM_CLOSING_JOB: the dialog exists and the one processing thread starts when it is idle.
  void StartProcessing(CWnd* main);

  void PostUpdate(const SaveProgress& update) override;
  void OnUpdate(const SaveProgress& update);

  BOOL OnInitDialog() override;
  void OnOK() override {}
  // Escape does nothing; the button signals the worker.
  void OnCancel() override {}
  void OnCancelButton();
  BOOL PreTranslateMessage(MSG* msg) override;

  const std::string& CaptionShown() const { return m_captionShown; }
  std::int32_t RangeShown() const { return m_rangeShown; }
  std::int32_t PositionShown() const { return m_positionShown; }
  // The report box was shown (for the tests).
  int ReportsShown() const { return m_reports; }

 private:
  std::string m_captionShown = "正在处理收盘数据...";
  std::int32_t m_rangeShown = 0;
  std::int32_t m_positionShown = 0;
  CProgressCtrl m_progress;
  CSaveThread& m_thread;
  CWnd* m_main = nullptr;
  int m_reports = 0;
};
