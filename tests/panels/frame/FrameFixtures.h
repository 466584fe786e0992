#pragma once

#include <QTemporaryDir>

#include <optional>

#include <string>
#include <vector>

#include "core/boards/Board.h"
#include "core/boards/BoardStore.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/Buffer.h"
#include "formula/IndLineDesc.h"
#include "panels/frame/BlockFrame.h"
#include "panels/frame/StockPanelShell.h"
#include "panels/frame/SubPanelRegistry.h"
#include "platform/sys/Folders.h"
#include "tests/panels/fakes/PanelFakes.h"

namespace quotarium::test {

// A sub-panel that keeps one number in its record and notes the keys it was saved and loaded with.
class StandInPanel : public CBlockWnd {
 public:
  explicit StandInPanel(int subType) : CBlockWnd(nullptr) {
    m_nType = static_cast<std::uint16_t>(subType);
    m_nFollowFlags = 1;
  }
  void SaveState(CBuffer& buffer, int key) override {
    CBlockWnd::SaveState(buffer, key);
    buffer.WriteInt(static_cast<std::uint32_t>(value));
    keys.push_back(key);
  }
  int LoadState(CBuffer& buffer, int key) override {
    keys.push_back(key);
    if (CBlockWnd::LoadState(buffer, key) != 0) return -1;
    value = static_cast<int>(buffer.ReadInt());
    return value == kRefuse ? -1 : 0;
  }
  BOOL OnMenuCommand(UINT id, int) override { return commands.push_back(id), TRUE; }
  static constexpr int kRefuse = -7;  // a stored value its LoadState refuses
  int value = 0;
  std::vector<int> keys;
  std::vector<UINT> commands;
};

// Registers stand-ins for the given sub-types while it lives.
class StandInRegistration {
 public:
  explicit StandInRegistration(std::vector<int> types) : m_types(std::move(types)) {
    for (const int t : m_types) RegisterSubPanel(t, [t] { return std::make_unique<StandInPanel>(t); });
  }
  ~StandInRegistration() {
    for (const int t : m_types) UnregisterSubPanel(t);
  }

 private:
  std::vector<int> m_types;
};

// A page view whose page holds frames: it answers and passes on the Level-2 ladder question.
class FramePageView : public FakeOwnerView {
 public:
  bool PageHasLevel2Strip() const override {
    for (CBlockFrame* f : frames)
      if (f->HasLevel2Strip()) return true;
    return false;
  }
  void BroadcastLevel2Strip(bool present, int value) override {
    for (CBlockFrame* f : frames) f->SyncLevel2Strip(present, value);
  }
  // Creates the frame as a panel of this page, 320 pixels wide.
  bool Host(CBlockFrame& frame, int height) {
    frames.push_back(&frame);
    frame.m_pOwnerView = this;
    if (!frame.Create(nullptr)) return false;
    frame.MoveWindow(0, 0, 320, height);
    return true;
  }
  std::vector<CBlockFrame*> frames;
};

// The watch list on disk in a temporary program folder, and the shell calls noted.
class StandInShell : public IStockPanelShell {
 public:
  StandInShell() {
    SetProgramFolder(m_folder.path().toStdString() + "/");
    CreateBoardClass("自定义板块");
    CreateBoard("自定义板块", "自选股");
    SetStockPanelShell(this);
  }
  ~StandInShell() override { SetStockPanelShell(nullptr); }
  int WatchListAddRemove(std::uint32_t id, bool remove) override {
    if (remove) return RemoveFromBoard("自定义板块", "自选股", id) > 0 ? 1 : 0;
    if (InWatchList(id)) return 0;
    std::vector<std::uint32_t> ids = ReadBoardFileIds("自定义板块", "自选股");
    ids.push_back(id);
    return SaveBoardIds("自定义板块", "自选股", ids) > 0 ? 1 : 0;
  }
  int OpenPage(const std::string& path, std::int32_t stockId, const CBoard*, bool) override {
    opened.push_back({path, stockId});
    return 0;
  }
  void PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam) override {
    posted.push_back({message, wParam, lParam});
  }
  void ShowWatchListTip(const CPoint& at, const std::string& name, bool autoClose, CWnd* owner) override {
    tips.push_back({at, name, autoClose, owner});
  }
  void ShowAlarmSetting(CWnd*, std::uint32_t id) override { alarmsAsked.push_back(id); }
  void ShowNoteSetting(CWnd*, std::uint32_t id) override { notesAsked.push_back(id); }
  bool EditLine(CWnd*, const std::string& caption, const std::string& prompt, std::string& text) override {
    edits.push_back({caption, prompt, text});
    if (!answer) return false;
    text = *answer;
    return true;
  }
  bool ChooseIndicatorLine(CWnd*, CIndLineDesc& line) override {
    linesAsked.push_back(line.m_ind.m_strName);
    if (!lineAnswer) return false;
    line = *lineAnswer;
    return true;
  }

  struct Opened {
    std::string path;
    std::int32_t stockId;
  };
  struct Posted {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  struct Tip {
    CPoint at;
    std::string name;
    bool autoClose;
    CWnd* owner;
  };
  struct Edit {
    std::string caption, prompt, initial;
  };
  std::vector<Opened> opened;
  std::vector<Posted> posted;
  std::vector<Tip> tips;
  std::vector<Edit> edits;
  std::vector<std::uint32_t> alarmsAsked, notesAsked;
  std::optional<std::string> answer;
  std::vector<std::string> linesAsked;  // the indicator of each line the dialog started at
  std::optional<CIndLineDesc> lineAnswer;

 private:
  QTemporaryDir m_folder;
};

// A known stock of the goods table with a name.
inline CGoods* NamedStock(SecurityId id, const char* name) {
  CGoods* goods = GoodsFindOrAdd(id);
  goods->SetName(name);
  return goods;
}

}  // namespace quotarium::test
