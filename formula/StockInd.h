#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "calc/model/QRIndBase.h"
#include "formula/ParamOverrideArray.h"

class CGoods;

// A formula bound to a stock: answers the engine's call-backs from the goods records.
// A record bound by SetStockKey holds a reference (released when another bind replaces it or the
// object goes); BindGoods binds without one. Copies share the bound record without a reference.
class CStockInd : public CQRIndBase {
 public:
  CStockInd() = default;
  CStockInd(const CStockInd& o);
  CStockInd& operator=(const CStockInd& o);
  // A copy of a plain formula (the reader's and the loaders' records).
  explicit CStockInd(const CQRIndBase& o) : CQRIndBase(o) {}
  ~CStockInd() override;

  void SetStockKey(uint32_t key) override;
  double GetDynaInfo(uint32_t key, int item) override;
  double GetFinance(uint32_t key, int index) override;
  double GetFloatLots(uint32_t key) override;
  uint8_t GetStockKind(uint32_t key) override;
  int16_t GetTodayMinuteNo(uint32_t key, uint32_t minuteTime) override;
  double GetLimitRatio(uint32_t key) override;
  int HasStock(uint32_t key) override;
  void GetPeriodBars(int16_t period, int16_t multiplier, void*& bars, int& count) override;
  void GetStockPeriodBars(uint32_t key, int16_t period, int16_t multiplier, void*& bars, int& count) override;
  std::unique_ptr<CNewExpReaderBase> CreateExpReader() override;
  double GetParamValue(int i) override;

  // Binds a record without taking a reference and makes its id the current stock (null unbinds,
  // key 0); a counted bind it replaces is released.
  void BindGoods(CGoods* goods);

  // Prepares the formula for a stock and period: the stock, the parameters with the overrides'
  // values or else their values for it (GetParamValue), then the formula text. Str2Exp's result.
  int Prepare(uint32_t key, int16_t period, int16_t multiplier, const CParamOverrideArray* overrides = nullptr);
  // Computes bars first..last of a bar array for a record: binds it, sets the data fields and
  // the data version (0 when the caller has none), allocates and calculates. Calc's result; the
  // caller reads the lines and then calls Finish, which ends the run and unbinds. With onlyLine
  // set, only that output line (and what it needs) is computed.
  int Run(CGoods* goods, const void* bars, int count, int first, int last, uint64_t version, int onlyLine = -1);
  void Finish();
  CGoods* GetBoundGoods() const { return m_goods; }
  // Stores the value of parameter i for the bound stock, period and multiplier.
  void SetStockParam(int i, double value);

  // Goods field id of a quote item of DYNAINFO; -9999 (no field) for an unknown item.
  static int DynaInfoField(int item);

  // Adds a compiled line of text to a prepared formula; its index, or -1 with the engine's
  // message in error when the line is refused (the formula is then unchanged).
  int AddCheckedLine(const std::string& text, std::string& error);

 private:
  CGoods* FindGoods(uint32_t key);
  CParamValue ParamKey(int i) const;
  void ReleaseCounted();

  CGoods* m_goods = nullptr;
  bool m_counted = false;  // m_goods holds a reference
  CGoods* m_cached = nullptr;
  uint32_t m_cachedKey = 0;
};

// The program's answers to the reader about other stocks and other formulas.
class CStockExpReader : public CNewExpReaderBase {
 public:
  int StockExists(uint32_t key) override;
  std::unique_ptr<CQRIndBase> FindFormula(const std::string& name) override;
};
