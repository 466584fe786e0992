#pragma once

#include <functional>
#include <string>

#include "platform/ui/controls/Dialog.h"

class CWatchNotes;

// The page "数据备份" of the settings dialog: the automatic-update choice, and exporting and
// importing the watch list, the screening conditions and the stock notes. The buttons act at
// once; Apply writes the update choice.
class CDlgSetUpdate : public CDialog {
 public:
  static constexpr UINT IDD = 284;
  enum : UINT {
    kUpdateAuto = 1135,
    kUpdateAsk = 1136,
    kUpdateOff = 1137,
    kCheckUpdate = 1138,
    kExportWatchList = 1068,
    kExportConditions = 1155,
    kExportNotes = 1156,
    kExport = 1150,
    kImportWatchList = 1151,
    kImportNotes = 1152,
    kImportSmartScreening = 1153,
    kImportDiagnosisScreening = 1154,
  };

  // Reads a screening condition file into the shared folder's file of that name and tells the
  // screening panels; installed by the screening pages. Without one both imports are disabled.
  using ScreeningImport = std::function<void(const std::string& source, const std::string& targetName)>;
  static void SetScreeningImport(ScreeningImport import);

  explicit CDlgSetUpdate(CWnd* parent = nullptr, CWatchNotes* notes = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  void Apply();

  // Copies the checked kinds of data into folder (overwriting); failures are skipped.
  static void ExportTo(const std::string& folder, bool watchList, bool conditions, bool notes);
  // Adds the ids of a board file that the goods table knows and the watch list lacks, then saves
  // the watch list; a file whose length is not a multiple of 4 adds nothing.
  static void ImportWatchList(const std::string& path);

 private:
  void OnExport();
  CWatchNotes* m_pNotes;
};
