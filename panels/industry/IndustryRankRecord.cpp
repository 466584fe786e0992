/*
 * Converts the fixed-size industry ranking record between buffer bytes and memory, and holds what
 * is needed to show it: the table of codes and names, one cached record per market and the
 * turnover formatter. Read and Write walk the same layout field by field, so a change to one needs
 * the same change in the other. 64-bit values travel as two 32-bit halves, low half first.
 */
#include "panels/industry/IndustryRankRecord.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

#include "core/streams/Buffer.h"

namespace {

// A one-letter code such as "A" is padded with zero bytes, so comparing two characters is enough
// for both code lengths.
struct IndustryName {
  char code[3];
  const char* name;
};
constexpr IndustryName kIndustryNames[CIndustryRankRecord::kIndustries] = {
    {"A", "农、林、牧、渔业"},
    {"B", "采掘业"},
    {"C0", "食品、饮料"},
    {"C1", "纺织、服装、皮毛"},
    {"C2", "木材、家具"},
    {"C3", "造纸、印刷"},
    {"C4", "石油、化学、塑胶、塑料"},
    {"C5", "电子"},
    {"C6", "金属、非金属"},
    {"C7", "机械、设备、仪表"},
    {"C8", "医药、生物制品"},
    {"C9", "其他制造业"},
    {"D", "电力、煤气及水的生产和供应业"},
    {"E", "建筑业"},
    {"F", "交通运输、仓储业"},
    {"G", "信息技术业"},
    {"H", "批发和零售贸易"},
    {"I", "金融、保险业"},
    {"J", "房地产业"},
    {"K", "社会服务业"},
    {"L", "传播与文化产业"},
    {"M", "综合类"},
};

std::int64_t ReadIndustryI64(CBuffer& b) {
  // Two statements fix the order of the reads; within one expression the compiler could swap them.
  const std::uint64_t low = b.ReadInt();
  const std::uint64_t high = b.ReadInt();
  return static_cast<std::int64_t>(low | high << 32);
}

void WriteIndustryI64(CBuffer& b, std::int64_t v) {
  b.WriteInt(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
  b.WriteInt(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v) >> 32));
}

}  // namespace

void CIndustryRankRecord::Read(CBuffer& b) {
  *this = CIndustryRankRecord();
  time = b.ReadInt();
  b.Skip(2);
  // A sent count of 30 becomes 22, but the loop consumes all 22 entries whatever the count: 8 + 22
  // * 80 = 1768 bytes.
  count = std::min<std::uint8_t>(b.ReadByte(), kIndustries);
  b.Skip(1);
  for (Entry& e : entries) {
    b.Read(e.code, 2);
    b.Skip(6);
    e.turnover = ReadIndustryI64(b);
    e.stockCount = std::min<std::uint16_t>(b.ReadShort(), kStocks);
    b.Skip(2);
    for (std::uint32_t& id : e.stockIds) id = b.ReadInt();
    for (std::int64_t& t : e.stockTurnovers) t = ReadIndustryI64(b);
  }
}

void CIndustryRankRecord::Write(CBuffer& b) const {
  const std::uint8_t zeros[6] = {};
  b.WriteInt(time);
  b.Write(zeros, 2);
  b.WriteByte(count);
  b.Write(zeros, 1);
  for (const Entry& e : entries) {
    b.Write(e.code, 2);
    b.Write(zeros, 6);
    WriteIndustryI64(b, e.turnover);
    b.WriteShort(e.stockCount);
    b.Write(zeros, 2);
    for (const std::uint32_t id : e.stockIds) b.WriteInt(id);
    for (const std::int64_t t : e.stockTurnovers) WriteIndustryI64(b, t);
  }
}

std::string IndustryNameByCode(const char code[2]) {
  for (const IndustryName& n : kIndustryNames)
    if (n.code[0] == code[0] && n.code[1] == code[1]) return n.name;
  return {};
}

const char* IndustryCodeAt(int index) {
  return index >= 0 && index < CIndustryRankRecord::kIndustries ? kIndustryNames[index].code : "";
}

CIndustryRankRecord& IndustryRankCache(char letter) {
  static CIndustryRankRecord a, b;
  return letter == 'B' ? b : a;
}

// One hundredth of the unit is 100,000 thousandths: 12,345,650,000 gives 123456 + (50000 + 50000)
// / 100000 = 123457, shown as "1234.57".
std::string FormatIndustryTurnover(std::int64_t turnover) {
  // Rounded as (turnover + 50000) / 100000, without that sum leaving 64 bits: a reply's turnover
  // may be any number.
  const std::int64_t hundreds =
      turnover >= 0 ? turnover / 100000 + (turnover % 100000 + 50000) / 100000 : (turnover + 50000) / 100000;
  return fmt::format("{}.{:02d}", hundreds / 100, static_cast<int>(std::abs(hundreds % 100)));
}
