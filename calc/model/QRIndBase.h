#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "calc/engine/Evaluator.h"
#include "calc/model/QRExp.h"
#include "calc/model/QRParam.h"
#include "calc/model/Records.h"
#include "calc/model/SeedTable.h"
#include "platform/sys/CriticalSection.h"

class CBuffer;
class CQRIndBase;

// The program's answers about other stocks and other formulas during a compile, and the
// reader that extends a prepared formula and recalculates it over many parameter values.
class CNewExpReaderBase {
 public:
  virtual ~CNewExpReaderBase() = default;
  virtual int StockExists(uint32_t key);
  // A copy of the library's technical indicator of that name, owned by the caller; null when none.
  virtual std::unique_ptr<CQRIndBase> FindFormula(const std::string& name);

  // Compiles the line's text (named by the line, "__Temp__") into the prepared formula as one
  // more output line over the formula's own names. 0 = accepted: the caller appends the line to
  // the formula's expressions, where runs fill it. Otherwise an error code, the message in text,
  // the error's character position in the line's text, and the formula is unchanged.
  int CheckExp(CQRIndBase& formula, CQRExp& line, double* errorPos, std::string& text, uint8_t* flag);

  // Recalculation of m_pFormula, bound and allocated by the caller, once per parameter
  // combination: DoAlloc(n); LoadElementData (0 = ready); per combination the parameters' values,
  // SetExpNeedCalc, then with m_bDataBias CalcDataBias(first, last) (0 = runnable) or else
  // SetElementCalcLength, then DoCalc(0) (0 = computed); FreeElementData; DoFree.
  void DoAlloc(int barCount);
  int LoadElementData();
  void SetExpNeedCalc();
  int CalcDataBias(int first, int last);
  void SetElementCalcLength();
  int DoCalc(int flag);
  void FreeElementData();
  void DoFree();

  CQRIndBase* m_pFormula = nullptr;
  uint8_t m_bDataBias = 0;

 private:
  int m_barCount = 0;
  int m_calcFirst = 0;
  int m_calcEnd = 0;
  bool m_loaded = false;
};

constexpr int kMaxCombinations = 1000000;

// The number of parameter combinations of an optimisation: the product of the step counts, at
// most kMaxCombinations; 1 without parameters.
int CombinationCount(const std::vector<CQRParam>& params);

// Fills table (room for capacity doubles) with the combinations, one after the other, each one
// value per parameter in parameter order: minimum + step × i for i below the step count (within
// the maximum), the last parameter varying fastest; a parameter of one step keeps its value.
// Returns the number of combinations written; it stops where the table is full.
int g_GetArrayBuffer(const std::vector<CQRParam>& params, double* table, std::size_t capacity, int flag);

// A formula: its texts and settings, its parameters and output lines, and the data fields of a
// run. The program derives its indicator class from it and answers the virtual call-backs.
//
// Order of use: Str2Param, SetValue of each parameter, Str2Exp; then per run set the data fields,
// Alloc(n), Calc(first, last), read m_arrExp, Change. A compiled formula is shared by all copies;
// each object computes in its own storage, so copies may run on different threads at once.
class CQRIndBase {
 public:
  CQRIndBase() = default;
  CQRIndBase(const CQRIndBase& o);
  CQRIndBase& operator=(const CQRIndBase& o);
  virtual ~CQRIndBase();

  // Call-backs, in this order.
  virtual void SetStockKey(uint32_t key);
  virtual double GetDynaInfo(uint32_t key, int item);
  virtual double GetFinance(uint32_t key, int index);
  virtual double GetFloatLots(uint32_t key);
  virtual uint8_t GetStockKind(uint32_t key);
  virtual int16_t GetTodayMinuteNo(uint32_t key, uint32_t minuteTime);
  virtual double GetLimitRatio(uint32_t key);
  virtual int HasStock(uint32_t key);
  virtual void GetPeriodBars(int16_t period, int16_t multiplier, void*& bars, int& count);
  virtual void GetStockPeriodBars(uint32_t key, int16_t period, int16_t multiplier, void*& bars, int& count);
  virtual std::unique_ptr<CNewExpReaderBase> CreateExpReader();
  virtual double GetParamValue(int i);

  // Compiling. 0 = accepted; otherwise an error code, a Chinese message and the character
  // range [start, end) of the fault.
  int Str2Param(const std::string& text, std::string& message, int& start, int& end);
  int Str2Axe(const std::string& text, std::string& message, int& start, int& end);
  // Given the formula's own name, compiles the stored formula text.
  int Str2Exp(const std::string& text, std::string& message, int& start, int& end);
  int Str2Exp(const std::string& text, const std::string& name, std::string& message, int& start, int& end);
  bool IsCompiled() const { return m_program != nullptr; }

  // Running.
  void Alloc(int count);
  // Computes bars [first, last); 0 when there is nothing compiled or the run failed. With a
  // line, only that output line is computed: the other lines and the draw lines are then left
  // invalid.
  int Calc(int first, int last, int onlyLine = -1);
  void Change();
  int16_t FindExp(const std::string& name) const;
  const std::string& GetCalcError() const { return m_calcError; }

  // Identity and texts.
  void SetIndID(uint32_t id, const std::string& text);
  void SetIndName();
  static std::string Class2Name(int cls);
  static int Name2Class(const std::string& name);
  int GetImage() const;
  std::string GetText() const;
  int Ind2Param() const;
  std::string GetParamDescribe() const;
  std::string Param2Str() const;
  std::string Exp2Str() const;

  // Comparison by class, then key name.
  bool operator==(const CQRIndBase& o) const { return Compare(o) == 0; }
  bool operator<(const CQRIndBase& o) const { return Compare(o) < 0; }
  bool operator>(const CQRIndBase& o) const { return Compare(o) > 0; }

  // Stored form; non-zero on success. A short stream throws CStreamError from the buffer.
  int Read(CBuffer& buffer);
  int Write(CBuffer& buffer) const;
  int ReadV3(CBuffer& buffer);
  int WriteV3(CBuffer& buffer) const;

  // Static bar accessors over the record layout of the period.
  static uint32_t GetTime(const void* bars, int index, int period);
  static double GetOpen(const void* bars, int index, int period);
  static double GetHigh(const void* bars, int index, int period);
  static double GetLow(const void* bars, int index, int period);
  static double GetClose(const void* bars, int index, int period);
  static double GetVolume(const void* bars, int index, int period);

  CQRIndGroup m_group;          // class and group name
  std::string m_strName;
  std::string m_strKeyName;     // set by SetIndName
  std::string m_strDescribe;
  std::string m_strParam;       // parameter declarations
  std::string m_strAxe;         // axis lines separated by ';'
  std::string m_strExp;         // formula text
  std::string m_strParamHelp;   // parameter explanation
  std::string m_strComment;     // comments and usage
  uint32_t m_nIndID = 0;        // number of the formula file
  std::string m_strIndText;     // text of the formula file (a registered file's name); not stored
  std::string m_strPassword;    // digest of the password (core/streams/PasswordDigest.h), empty when none
  uint8_t m_bMainChart = 0;     // drawn over the main chart
  uint8_t m_bShowDecimals = 0;
  int32_t m_bCommon = 0;        // marked 常用 in the formula trees; not part of the stored record
  CInd_MRTJ m_mrtj;             // buy rule
  CInd_PCTJ m_pctj;             // close conditions
  std::vector<CQRParam> m_arrParam;
  std::vector<CQRExp> m_arrExp;
  std::vector<CQRExp> m_arrDrawExp;
  std::vector<CQRDrawItem> m_arrDrawItem;
  std::vector<CQRDrawFunc> m_arrDrawFunc;
  std::vector<double> m_arrAxe;

  int16_t m_nPeriod = 4;
  int16_t m_nMultiplier = 1;
  const void* m_pBars = nullptr;
  int32_t m_nBarCount = 0;
  int32_t m_nFirstBar = 0;
  int32_t m_nEndBar = 0;
  double m_dExtra = 0;
  int32_t m_bAltParam = 0;
  uint32_t m_nStockKey = 0;
  // The caller's version of the bars (a series version, a goods record's update counter): it
  // changes whenever a bar other than the newest changes. Runs of the same stock, bar shape,
  // parameters, call-back values and version continue the recursive averages of the run before;
  // 0 keeps nothing between runs.
  uint64_t m_nDataVersion = 0;
  // Columns of m_pBars that the bars' owner keeps (null: the object keeps its own): runs read
  // the fields from them, and with a data version they are read out of the records once for all
  // the formulas that share them. Used by one run at a time; a copy of the object reads its
  // own, so that copies may run on other threads.
  calc::BarColumns* m_pColumns = nullptr;
  CCriticalSection m_csData;

  static void* m_pCwxData;

 private:
  int Compare(const CQRIndBase& o) const;
  void CopyFrom(const CQRIndBase& o);
  int Compile(const std::string& text, const std::string& name, std::string& message, int& start, int& end);
  friend class CNewExpReaderBase;
  void ReadBody(CBuffer& buffer);
  void WriteBody(CBuffer& buffer) const;
  int ReadTail(CBuffer& buffer);

  uint64_t RunKey(const std::vector<double>& params) const;
  uint64_t ColumnsVersion() const;
  void FillLines(std::vector<CQRExp>& exps, const std::vector<calc::OutputLine>& sources, int first, int last, int end,
                 int onlyLine);

  std::shared_ptr<const calc::Program> m_program;
  calc::Workspace m_workspace;
  calc::BarColumns m_columns;
  std::vector<double*> m_lineBuffers;
  calc::SeedTable m_seeds;  // by RunKey
  std::vector<calc::SeedTable::Seed> m_keptSeeds;
  std::vector<double> m_paramValues;
  std::string m_calcError;
};
