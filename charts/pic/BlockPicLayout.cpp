// The sources of the chart's panes: the layout stream of its group, the group's profile keys,
// indicator templates and the fixed single pane of the variants.
#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "charts/pane/ChartPane.h"
#include "charts/pic/BlockPic.h"
#include "core/goods/Folders.h"
#include "core/streams/Buffer.h"
#include "core/streams/BufferNumbers.h"
#include "platform/base/Path.h"
#include "platform/sys/Profile.h"

namespace {

// Builds the chart's panes from a layout stream, profile keys, an indicator template or a fixed
// arrangement. GetLayoutPath starts the usual load: LoadLayout reads the stream and falls back to
// LoadProfileLayout, as LoadTemplate does for templates. These paths throw the old panes away
// before creating new ones, then give each its period, index and axis mode. The binary readers
// depend on exact field order and on the version number, so a field changed on one side must
// change on the other.
constexpr const char* kLayoutTag = "qdx ind ZBZ";
// Indexed by pane position; LoadProfileLayout uses an empty name beyond the eighth.
const char* const kDefaultIndicators[8] = {"MA", "VOL", "MACD", "RSI", "KDJ", "BIAS", "CR", "VR"};

// A template name names one file of the template folder: no folders, no drive, no control bytes.
bool IsBareFileName(const std::string& name) {
  // Two dots are refused anywhere, so a name like a..b fails too.
  if (name.empty() || name == "." || name.find("..") != std::string::npos) return false;
  // Read as unsigned, so the bytes of multibyte names, 0x80 and above, do not turn negative and
  // fail the control test.
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':') return false;
  return true;
}

}  // namespace

std::string CBlockPic::GetTemplateFolder() const { return NativePath(ProgramFile("Self\\Ind\\" + GetSkinGroupName())); }

// An empty result means the name was refused: LoadTemplate then uses the profile and SaveTemplate
// writes nothing.
std::string CBlockPic::GetTemplatePath(const std::string& name) const {
  if (!IsBareFileName(name)) return {};
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(GetTemplateFolder()).lexically_normal();
  const fs::path path = (folder / (name + ".ITP")).lexically_normal();
  // Both paths are normalized first, so the comparison shows whether the file still lies directly
  // in the template folder.
  if (path.parent_path() != folder) return {};
  return path.string();
}

// Returns nothing: it loads the group's layout, and only while the chart has no panes. The pane
// count is clamped to 1 to 8 first because it is part of the file name.
void CBlockPic::GetLayoutPath() {
  if (!m_arrPanes.empty()) return;
  m_nPaneCount = std::clamp(m_nPaneCount, 1, 8);
  LoadLayout(NativePath(ProgramFile(fmt::format("Temp\\{}{}.dat", GetSkinGroupName(), m_nPaneCount))), true);
  // The new panes take their places at once when the chart has its size already.
  if (!m_rcClient.IsRectEmpty()) RecalcLayout();
}

// The name and period are set before the indicator is built and calculated; the panes are laid out
// again only when Recalc returns true.
CChartPane* CBlockPic::ApplyIndicatorToPane(CChartPane* pane, const std::string& name) {
  pane->SetIndicator(name);
  pane->SetPeriod(static_cast<std::int16_t>(m_nKind), m_nSubPeriod);
  pane->AllocIndicator();
  if (pane->Recalc(m_nFirstValid, m_nEndValid)) RelayoutPanes();
  return pane;
}

void CBlockPic::FinishLayoutLoad() {
  // Panes left without an indicator (the intraday price and volume panes) still take the
  // decimals of their kind.
  for (auto& pane : m_arrPanes) pane->ResetRange();
  const int last = GetPaneCount() - 1;
  // A selection out of range becomes the last pane, or -1 when there are none.
  if (m_nSelPane < 0 || m_nSelPane > last) m_nSelPane = last;
}

// Returns true only if the stream was read to its end. Pane count, tag and profile settings do not
// affect the closing steps, which also run after a fallback.
bool CBlockPic::LoadLayout(const std::string& path, bool fallBack) {
  bool loaded = false;
  CBuffer buffer;
  buffer.LoadFile(path);
  try {
    std::string tag;
    if (buffer.GetSize() > 0) buffer.ReadString(tag);
    // The old panes are deleted only once the tag matches, so a missing or foreign file leaves
    // them alone unless the fallback replaces them.
    if (tag == kLayoutTag) {
      DeleteAllPanes();
      const std::uint16_t version = buffer.ReadShort();
      const std::uint16_t count = buffer.ReadShort();
      const std::uint16_t axisType = buffer.ReadShort();
      m_bDrawMA = ReadI32(buffer);
      m_nKLineType = ReadI32(buffer);
      // A stored type 4 is read back as 0, in templates as well.
      if (m_nKLineType == 4) m_nKLineType = 0;
      m_bShowMine = ReadI32(buffer);
      m_bShowMaxMin = ReadI32(buffer);
      // Versions above 103 hold one more byte here. Reading it from an older stream would shift
      // every pane record after it.
      if (version > 103) m_bTabStrip = buffer.ReadByte();
      for (int i = 0; i < count; ++i) {
        CChartPane* pane = CreatePane(i);
        if (i == 0) pane->SetAxisType(axisType, false);
        pane->ReadRecord(buffer);
        pane->SetPeriod(static_cast<std::int16_t>(m_nKind), m_nSubPeriod);
        pane->m_nIndex = i;
        pane->SyncAxisMode();
      }
      loaded = true;
    }
  } catch (const CStreamError& e) {
    // Data that ends early counts as not loaded, and the profile fallback starts by deleting the
    // panes read so far. Other stream errors go to the caller.
    if (!e.IsShortData()) throw;
  }
  if (!loaded && fallBack) LoadProfileLayout();
  FinishLayoutLoad();
  UpdatePaneVisibility();
  m_nSigTestA = GetProfileInt("BlockPic", "SI_DT", 1);
  m_nSigTestPeriod = GetProfileInt("BlockPic", "SI_ZQ", 20);
  m_nSigTestProfit = GetProfileInt("BlockPic", "SI_LR", 10);
  LoadSysIndicators();
  return loaded;
}

void CBlockPic::LoadProfileLayout() {
  DeleteAllPanes();
  // The section joins group name and pane count, so each count has its own settings; the keys
  // inside are numbered from 1, as in Chart1 and Chart1H.
  const std::string section = fmt::format("{}{}", GetSkinGroupName(), m_nPaneCount);
  const auto axisType = static_cast<std::uint16_t>(GetProfileInt(section, "AxeType", 0));
  m_bDrawMA = GetProfileInt(section, "DrawMA", 1);
  m_nKLineType = GetProfileInt(section, "KLineType", 4);
  m_bShowMine = GetProfileInt(section, "ShowMine", 1);
  m_bShowMaxMin = GetProfileInt(section, "ShowMaxMin", 1);
  for (int i = 0; i < m_nPaneCount; ++i) {
    CChartPane* pane = CreatePane(i);
    const std::string heightKey = fmt::format("Chart{}H", i + 1);
    if (i == 0) {
      pane->SetAxisType(axisType, false);
      // The first two intraday panes get no indicator name; from the third on the profile names
      // one.
      if (!IsIntraday()) pane->SetIndicator(GetProfileString(section, "Chart1", kDefaultIndicators[0]));
      const int h = GetProfileInt(section, heightKey, 0);
      // A height of 0 or a missing key means the default: 450 for a single pane, 550 when others
      // follow.
      pane->m_nWeight = h != 0 ? h : m_nPaneCount == 1 ? 450 : 550;
    } else if (i == 1 && IsIntraday()) {
      pane->m_nWeight = GetProfileInt(section, heightKey, 150);
    } else {
      const char* fallback = i < 8 ? kDefaultIndicators[i] : "";
      pane->SetIndicator(GetProfileString(section, fmt::format("Chart{}", i + 1), fallback));
      const int h = GetProfileInt(section, heightKey, 150);
      pane->m_nWeight = h != 0 ? h : 150;
    }
    pane->SetPeriod(static_cast<std::int16_t>(m_nKind), m_nSubPeriod);
    pane->m_nIndex = i;
    pane->SyncAxisMode();
  }
}

// Always replaces the panes: an empty path, a short file or a count of 0 ends in the profile
// layout. Returns true only if the template itself was used.
bool CBlockPic::LoadTemplate(const std::string& path) {
  DeleteAllPanes();
  bool loaded = false;
  if (!path.empty()) {
    CBuffer buffer;
    buffer.LoadFile(path);
    try {
      if (buffer.GetSize() > 0) {
        const std::uint16_t version = buffer.ReadShort();
        m_nKLineType = ReadI32(buffer);
        if (m_nKLineType == 4) m_nKLineType = 0;
        // Templates keep these flags in one byte each, where the layout stream uses 32 bits.
        m_bDrawMA = buffer.ReadByte();
        m_bShowMine = buffer.ReadByte();
        m_bShowMaxMin = buffer.ReadByte();
        // Only version 1 holds the tab strip flag; SaveTemplate writes version 2 without it.
        if (version == 1) m_bTabStrip = buffer.ReadByte();
        const std::uint16_t count = buffer.ReadShort();
        for (int i = 0; i < count; ++i) {
          CChartPane* pane = CreatePane(i);
          pane->ReadTemplate(buffer, version);
          pane->SetPeriod(static_cast<std::int16_t>(m_nKind), m_nSubPeriod);
          pane->m_nIndex = i;
          pane->SyncAxisMode();
        }
        loaded = count > 0;
      }
    } catch (const CStreamError& e) {
      if (!e.IsShortData()) throw;
    }
  }
  if (!loaded) LoadProfileLayout();
  // Taken from the panes made, so a template sets the count. It must follow the fallback, which
  // still reads the old count for its section name.
  m_nPaneCount = GetPaneCount();
  FinishLayoutLoad();
  return loaded;
}

bool CBlockPic::LoadCurrentTemplate() { return LoadTemplate(GetTemplatePath(m_strTemplate)); }

// Writes the fields in the order LoadTemplate reads them and returns false for an empty path.
bool CBlockPic::SaveTemplate(const std::string& path) {
  if (path.empty()) return false;
  const int plot = m_rcPlot.bottom - m_rcPlot.top;
  CBuffer buffer;
  buffer.WriteShort(2);
  buffer.WriteInt(static_cast<std::uint32_t>(m_nKLineType));
  buffer.WriteByte(static_cast<std::uint8_t>(m_bDrawMA));
  buffer.WriteByte(static_cast<std::uint8_t>(m_bShowMine));
  buffer.WriteByte(static_cast<std::uint8_t>(m_bShowMaxMin));
  buffer.WriteShort(static_cast<std::uint16_t>(GetPaneCount()));
  for (auto& pane : m_arrPanes) {
    // Heights are stored in thousandths of the plot, so 300 of 600 pixels gives 500 whatever the
    // window size. The weight is also changed in the live pane.
    pane->m_nWeight = plot > 0 ? (pane->m_rcPane.bottom - pane->m_rcPane.top) * 1000 / plot : 0;
    pane->WriteTemplate(buffer, 2);
  }
  EnsureParentFolder(path);
  return buffer.SaveFile(path);
}

void CBlockPic::ListTemplates(std::uint8_t key) {
  // The key stands for the list's state: the folder is read again only when the caller passes a
  // different one.
  if (key == m_cTemplateListKey) return;
  m_cTemplateListKey = key;
  m_arrTemplates.clear();
  // Only the stem is kept, since GetTemplatePath adds the extension again.
  for (const FileEntry& e : ListFiles(JoinPath(GetTemplateFolder(), "*.ITP")))
    if (!e.isFolder) m_arrTemplates.push_back(std::filesystem::path(e.name).stem().string());
}

void CBlockPic::UseSinglePane() {
  m_nPaneCount = 1;
  m_nExRights = 2;
  m_nKLineType = 1;
  DeleteAllPanes();
  CChartPane* pane = CreatePane(0);
  pane->SetAxisType(0, false);
  pane->m_nWeight = 550;
  pane->SetPeriod(static_cast<std::int16_t>(m_nKind), m_nSubPeriod);
  pane->m_nIndex = 0;
  pane->SyncAxisMode();
}

// Makes a main pane and a volume pane with weights 500 and 250, with no stream or profile
// involved.
void CBlockPic::MakeFixedPanes(const std::string& mainIndicator) {
  DeleteAllPanes();
  m_nPaneCount = 2;
  for (int i = 0; i < 2; ++i) {
    CChartPane* pane = CreatePane(i);
    pane->m_bMain = i == 0 ? 1 : 0;
    pane->m_bVolume = i == 1 ? 1 : 0;
    pane->SetAxisType(0, false);
    pane->m_nWeight = i == 0 ? 500 : 250;
    if (i == 0 && !mainIndicator.empty()) pane->SetIndicator(mainIndicator);
    pane->SetPeriod(static_cast<std::int16_t>(m_nKind), m_nSubPeriod);
    pane->m_nIndex = i;
    pane->SyncAxisMode();
    pane->ResetRange();
  }
  // Too large a selection becomes 1, and a negative one ends at the last pane.
  m_nSelPane = std::clamp(m_nSelPane, -1, GetPaneCount() - 1);
  if (m_nSelPane < 0) m_nSelPane = GetPaneCount() - 1;
}

void CBlockPic::ClearSysIndicators() {
  m_pColorSystem.reset();
  m_arrSystems.clear();
  // Cleared with the list because the delete key in OnKeyDown tests this pointer to see whether a
  // system is selected.
  m_pSelSystem = nullptr;
}

int CBlockPic::FindPaneByIndicator(const std::string& name) const {
  // Searched from the end, so of two panes with the same indicator the later is found. A pane
  // whose indicator has not been built does not match.
  for (int i = GetPaneCount() - 1; i >= 0; --i)
    if (GetPane(i)->m_pInd != nullptr && GetPane(i)->m_strName == name) return i;
  return -1;
}
