// The replies of the ranking cells (25101), the sector list (25405), the related boards (27305)
// and the industry ranking (22601), and the sector list's own file. The first byte picks the
// reader; whatever the bytes, a reader never crashes, never keeps more than its limits and a
// stream error is the only failure that leaves it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/boards/BoardList.h"
#include "core/streams/Buffer.h"
#include "core/streams/StreamError.h"
#include "fuzz/support/OffscreenApp.h"
#include "panels/industry/BlockIndustryRank.h"
#include "panels/rank/BlockRankGrid.h"
#include "panels/sectors/BlockGridColumns.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StartOffscreenApplication();
  if (size < 1) return 0;
  CBuffer b;
  b.Write(data + 1, static_cast<uint32_t>(size - 1));
  b.readMode = true;
  BoardList().Clear();
  try {
    switch (data[0] % 5) {
      case 0: {
        CBlockRankGrid grid(nullptr);
        grid.OnReply(b);
        for (int i = 0; i < grid.CellCount(); ++i)
          if (grid.m_cells[i].rowCount > CRankCell::kMaxRows) std::abort();
        if (grid.m_nCurrentRow < 0) std::abort();
        break;
      }
      case 1: {
        CBlockSectorList list(nullptr);
        list.ResetContent();
        CBuffer request;
        list.WriteRequest(request);
        list.m_nRequestSeq = b.GetSize() >= 2 ? static_cast<std::uint16_t>(data[1] | data[2] << 8) : 0;
        list.OnReply(b);
        if (list.m_nFilledRows > list.m_nVisibleRows) std::abort();
        break;
      }
      case 2: {
        CBlockGridColumns grid(nullptr);
        grid.ResetContent();
        grid.m_nShownStock = 600000;
        CBuffer request;
        grid.WriteRequest(request);
        grid.m_nRequestSeq = b.GetSize() >= 2 ? static_cast<std::uint16_t>(data[1] | data[2] << 8) : 0;
        grid.OnReply(b);
        break;
      }
      case 3: {
        CBlockIndustryRank panel(nullptr);
        panel.OnReply(b);
        if (panel.m_record.count > CIndustryRankRecord::kIndustries) std::abort();
        for (const auto& e : panel.m_record.entries)
          if (e.stockCount > CIndustryRankRecord::kStocks) std::abort();
        break;
      }
      default: {
        CBlockSectorList list(nullptr);
        list.ReadFields(b);
        if (list.m_columns.size() > static_cast<std::size_t>(CBlockSectorList::kMaxColumns)) std::abort();
        for (const auto& c : list.m_columns)
          if (c.fieldId < -1 || c.fieldId > 23) std::abort();
        break;
      }
    }
  } catch (const CStreamError&) {
  }
  BoardList().Clear();
  return 0;
}
