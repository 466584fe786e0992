/*
 * Turns a fixed table of indicator definitions into CQRIndBase objects, one per row and in table
 * order. The parameter and formula texts are copied over as written; nothing is parsed here, so a
 * mistake in a text shows only when a caller compiles it. The result is built anew on each call,
 * and the caller owns it.
 */
#include "calc/SystemFormulas.h"

namespace calc {
namespace {

// The names declared in params have to match those used in formula, as N and M do in BOLL.
struct Definition {
  const char* name;
  const char* group;
  const char* describe;
  const char* params;
  const char* formula;
};

// A formula line may use only names set by lines above it, as DEA uses DIF, because the compiler
// resolves names in statement order.
constexpr Definition kDefinitions[] = {
    {"MA", "均线型", "均线", "M1(0, 1000, 5);\r\nM2(0, 1000, 10);\r\nM3(0, 1000, 20);\r\nM4(0, 1000, 60);",
     "MA1:MA(CLOSE,M1);\r\nMA2:MA(CLOSE,M2);\r\nMA3:MA(CLOSE,M3);\r\nMA4:MA(CLOSE,M4);"},
    {"VOL", "成交量型", "成交量", "M1(1, 500, 5);\r\nM2(1, 500, 10);",
     "VOLUME:VOL,VOLSTICK;\r\nMAVOL1:MA(VOLUME,M1);\r\nMAVOL2:MA(VOLUME,M2);"},
    {"MACD", "趋势型", "平滑异同平均", "SHORT(2, 200, 12);\r\nLONG(2, 200, 26);\r\nMID(2, 200, 9);",
     "DIF:EMA(CLOSE,SHORT)-EMA(CLOSE,LONG);\r\nDEA:EMA(DIF,MID);\r\nMACD:(DIF-DEA)*2,COLORSTICK;"},
    {"KDJ", "超买超卖型", "随机指标", "N(1, 100, 9);\r\nM1(2, 100, 3);\r\nM2(2, 100, 3);",
     "RSV:=(CLOSE-LLV(LOW,N))/(HHV(HIGH,N)-LLV(LOW,N))*100;\r\nK:SMA(RSV,M1,1);\r\nD:SMA(K,M2,1);\r\nJ:3*K-2*D;"},
    {"RSI", "超买超卖型", "相对强弱指标", "N1(2, 120, 6);\r\nN2(2, 250, 12);\r\nN3(2, 500, 24);",
     "LC:=REF(CLOSE,1);\r\n"
     "RSI1:SMA(MAX(CLOSE-LC,0),N1,1)/SMA(ABS(CLOSE-LC),N1,1)*100;\r\n"
     "RSI2:SMA(MAX(CLOSE-LC,0),N2,1)/SMA(ABS(CLOSE-LC),N2,1)*100;\r\n"
     "RSI3:SMA(MAX(CLOSE-LC,0),N3,1)/SMA(ABS(CLOSE-LC),N3,1)*100;"},
    {"BOLL", "路径型", "布林线", "N(5, 300, 20);\r\nM(1, 10, 2);",
     "BOLL:MA(CLOSE,N);\r\nUB:BOLL+M*STD(CLOSE,N);\r\nLB:BOLL-M*STD(CLOSE,N);"},
};

}  // namespace

std::vector<CQRIndBase> SystemFormulas() {
  std::vector<CQRIndBase> out;
  for (const Definition& d : kDefinitions) {
    CQRIndBase ind;
    ind.m_group.m_nClass = 0;
    ind.m_group.m_strName = d.group;
    ind.m_strName = d.name;
    ind.m_strDescribe = d.describe;
    ind.m_strParam = d.params;
    ind.m_strExp = d.formula;
    ind.SetIndName();
    ind.SetIndID(1, "");
    out.push_back(std::move(ind));
  }
  return out;
}

}  // namespace calc
