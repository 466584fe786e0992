/*
 * Writes formula libraries and their side files to a temporary folder, reads them back into fresh
 * libraries and checks what survives. A formula is identified by class and name, and carries the
 * number and text of the file it came from. Several tests build their files with SaveOf, others
 * write raw bytes to get headers and records that a library would not produce. The remaining tests
 * cover the sorted formula array, the text lines of a formula at a bar and the renumbering of
 * imported formulas.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/goods/Folders.h"
#include "core/goods/ParamValues.h"
#include "core/streams/Buffer.h"
#include "formula/ImportedFormulas.h"
#include "formula/IndLibrary.h"
#include "tests/formula/FormulaTestSupport.h"
#include "tests/support/TestEnvironment.h"

using formulatest::Formula;

namespace {

// In the process's own folder: another run of these tests beside this one has its own.
std::string TempPath(const std::string& name) {
  // Created by the first call and kept until the process ends, so the tests share one folder and
  // need different file names.
  static const quotarium::test::TempDir dir;
  return (dir.path() / name).string();
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A library of the formulas as file number, written to path.
void SaveOf(const std::string& path, uint32_t number, const std::string& text, std::vector<CStockInd> formulas) {
  // SaveDaf with a nonzero number writes just the formulas carrying that number, so each one is
  // stamped first. The list is taken by value, so the caller's formulas keep their own numbers. A
  // failed ASSERT leaves this helper but not the test that called it.
  CIndLibrary lib;
  for (CStockInd& f : formulas) {
    f.SetIndID(number, "");
    lib.m_arrInd.InsertSorted(f);
  }
  ASSERT_TRUE(lib.SaveDaf(path, number, text));
}

// Class and name are enough to find a formula, so the parameters and the text can stay empty.
bool Has(const CIndLibrary& lib, int16_t cls, const std::string& name) {
  return lib.m_arrInd.Find(Formula(cls, name, "", "")) >= 0;
}

}  // namespace

// Numbers are little-endian, and a text is its 16-bit length followed by its bytes: 13, 0 precedes
// the 13 characters of the tag. The file number takes four bytes and the final 0, 0 is the formula
// count.
TEST(IndLibraryTest, HeaderReadFromHandWrittenBytes) {
  const std::string path = TempPath("hand.daf");
  // "qdx ind v3.00", file number 7, text "AB", digest "CD", no formulas.
  WriteBytes(path, {13, 0, 'q', 'd', 'x', ' ', 'i', 'n', 'd', ' ', 'v', '3', '.', '0', '0',
                    7, 0, 0, 0, 2, 0, 'A', 'B', 2, 0, 'C', 'D', 0, 0});
  CIndLibrary lib;
  lib.LoadDaf(path);
  EXPECT_EQ(lib.m_nID, 7u);
  EXPECT_EQ(lib.m_strText, "AB");
  EXPECT_EQ(lib.m_strPassword, "CD");
  EXPECT_EQ(lib.m_arrInd.GetSize(), 0);
  // The four "其他" groups.
  ASSERT_EQ(lib.m_arrGroup.size(), 4u);
  // One such group per class 0 to 3 exists even though the file holds no formulas.
  for (int16_t c = 0; c < 4; ++c) EXPECT_EQ(lib.m_arrGroup[static_cast<std::size_t>(c)], (CQRIndGroup{c, "其他"}));
}

// The system file is loaded first, so its formula wins over a later one with the same key. "ma "
// counts as MA, since case and trailing blanks do not matter, but MA of class 1 is a different
// formula. That leaves 2 + 2 = 4 formulas, while the library's own number and text come from the
// file loaded last.
TEST(IndLibraryTest, UserFormulaEqualToSystemOneIsDropped) {
  const std::string sys = TempPath("sys.daf"), self = TempPath("self.daf");
  CStockInd sysMa = Formula(0, "MA", "N(1,100,5);", "MA1:MA(CLOSE,N);");
  SaveOf(sys, 1, "系统", {sysMa, Formula(0, "VOL", "", "V:VOL;")});
  CStockInd userMa = Formula(0, "ma ", "", "X:C;");  // the same key name
  CStockInd mine = Formula(1, "MA", "", "X:C>O;");   // another class
  mine.m_strPassword = "一个摘要";
  SaveOf(self, 2, "用户", {userMa, mine, Formula(0, "MINE", "", "Y:H;")});
  CIndLibrary lib;
  lib.LoadDaf(sys);
  lib.LoadDaf(self);
  EXPECT_EQ(lib.m_arrInd.GetSize(), 4);
  const CStockInd& ma = lib.m_arrInd.GetAt(lib.m_arrInd.Find(sysMa));
  EXPECT_EQ(ma.m_strExp, "MA1:MA(CLOSE,N);");
  EXPECT_EQ(ma.m_nIndID, 1u);
  EXPECT_TRUE(Has(lib, 1, "MA"));
  EXPECT_EQ(lib.m_arrInd.GetAt(lib.m_arrInd.Find(Formula(0, "MINE", "", ""))).m_nIndID, 2u);
  EXPECT_EQ(lib.m_nID, 2u);
  EXPECT_EQ(lib.m_strText, "用户");
  EXPECT_GE(lib.m_arrGroup.size(), 5u);  // "测试" of classes 0 and 1 and the "其他" groups

  // Saving by number writes the formulas of that file only; 0 writes all.
  const std::string out2 = TempPath("out2.daf"), out0 = TempPath("out0.daf");
  ASSERT_TRUE(lib.SaveDaf(out2, 2, ""));
  ASSERT_TRUE(lib.SaveDaf(out0, 0, "abc"));
  CIndLibrary only2, all;
  only2.LoadDaf(out2);
  all.LoadDaf(out0);
  // File 2 contributed MA of class 1 and MINE; its MA of class 0 was dropped on loading and so
  // cannot be saved again.
  EXPECT_EQ(only2.m_arrInd.GetSize(), 2);
  EXPECT_FALSE(Has(only2, 0, "MA"));
  EXPECT_EQ(all.m_arrInd.GetSize(), 4);
  EXPECT_EQ(all.m_strText, "abc");
  EXPECT_EQ(all.m_arrInd.GetAt(0).m_strIndText, "abc");
  // A formula's own password stays with it through the files' numbers and texts.
  EXPECT_EQ(all.m_arrInd.GetAt(all.m_arrInd.Find(mine)).m_strPassword, "一个摘要");
  EXPECT_EQ(lib.m_arrInd.GetAt(lib.m_arrInd.Find(mine)).m_strPassword, "一个摘要");
}

TEST(IndLibraryTest, ExportImportRoundTripKeepsTheFormulas) {
  CStockInd f = Formula(2, "系统X", "N(1,100,5);\r\nM(2,50,10);", "ENTERLONG:CROSS(C,MA(C,N));\r\nEXITLONG:CROSS(MA(C,M),C);");
  f.m_strDescribe = "说明";
  f.m_strComment = "用法";
  f.m_strAxe = "0";
  f.m_bMainChart = 1;
  f.m_mrtj.m_strLine = "ENTERLONG";
  f.m_mrtj.m_nCode = 3;
  std::string msg;
  int s = 0, e = 0;
  // Fills m_arrParam from the parameter text, so that the comparison with the loaded formula's
  // parsed parameters below has something to compare.
  ASSERT_EQ(f.Str2Param(f.m_strParam, msg, s, e), 0);
  const std::string path = TempPath("export.daf");
  SaveOf(path, 9, "导出", {f});
  CIndLibrary lib;
  lib.LoadDaf(path);
  ASSERT_EQ(lib.m_arrInd.GetSize(), 1);
  const CStockInd& g = lib.m_arrInd.GetAt(0);
  EXPECT_EQ(g.m_strName, f.m_strName);
  EXPECT_EQ(g.m_group, f.m_group);
  EXPECT_EQ(g.m_strParam, f.m_strParam);
  EXPECT_EQ(g.m_strExp, f.m_strExp);
  EXPECT_EQ(g.m_strDescribe, "说明");
  EXPECT_EQ(g.m_strComment, "用法");
  EXPECT_EQ(g.m_strAxe, "0");
  EXPECT_EQ(g.m_bMainChart, 1);
  EXPECT_EQ(g.m_mrtj, f.m_mrtj);
  EXPECT_EQ(g.m_arrParam, f.m_arrParam);
  // The number was stamped on SaveOf's copy and comes back from the file; f itself was not
  // changed.
  EXPECT_EQ(g.m_nIndID, 9u);
}

TEST(IndLibraryTest, ShortOrForeignFilesKeepWhatWasRead) {
  const std::string path = TempPath("cut.daf");
  SaveOf(path, 2, "", {Formula(0, "A1", "", "X:C;"), Formula(0, "A2", "", "X:O;")});
  const auto size = std::filesystem::file_size(path);
  // Three bytes less leave the second record incomplete. It is dropped as a whole, and the
  // complete one before it stays.
  std::filesystem::resize_file(path, size - 3);
  CIndLibrary lib;
  lib.LoadDaf(path);
  EXPECT_EQ(lib.m_arrInd.GetSize(), 1);
  EXPECT_TRUE(Has(lib, 0, "A1"));

  // An unknown version stops the reading before the file number, so m_nID stays 0. A missing file
  // has the same outcome, and the default groups are there in both cases.
  WriteBytes(path, {13, 0, 'q', 'd', 'x', ' ', 'i', 'n', 'd', ' ', 'v', '9', '.', '0', '0', 1, 0, 0, 0});
  CIndLibrary foreign;
  foreign.LoadDaf(path);
  foreign.LoadDaf(TempPath("missing.daf"));
  EXPECT_EQ(foreign.m_arrInd.GetSize(), 0);
  EXPECT_EQ(foreign.m_nID, 0u);
  EXPECT_EQ(foreign.m_arrGroup.size(), 4u);
}

// An ordinary file stands where a folder would be needed, so nothing can be created beneath it.
// The three saves must return false, and the one-byte file must remain as it was.
TEST(IndLibraryTest, FailedSaveIsReportedAndKeepsTheOldFile) {
  const std::string blocker = TempPath("blocker");
  WriteBytes(blocker, {1});
  CIndLibrary lib;
  lib.m_arrInd.InsertSorted(Formula(0, "A", "", "X:C;"));
  EXPECT_FALSE(lib.SaveDaf(blocker + "/sub/x.daf", 0, ""));
  EXPECT_FALSE(lib.SaveFavourites(blocker + "/sub/fav.dat"));
  EXPECT_FALSE(lib.SaveGlobalParamValues(blocker + "/sub/p.qr"));
  EXPECT_EQ(std::filesystem::file_size(blocker), 1u);
}

TEST(IndLibraryTest, ParamValuesRoundTripAndFirstOfEqualKeysWins) {
  auto value = [](const std::string& ind, const std::string& param, int16_t period, double v) {
    CParamValue p;
    p.m_strIndName = ind;
    p.m_strParamName = param;
    p.m_nPeriod = period;
    p.m_nMultiplier = 1;
    p.m_dValue = v;
    return p;
  };
  CIndLibrary lib;
  lib.m_arrParamValue = {value("KDJ", "N", 4, 9), value("MA", "M1", 3, 7), value("MA", "M1", 4, 6)};
  // The list is filled directly here, so the test puts it in key order itself.
  std::sort(lib.m_arrParamValue.begin(), lib.m_arrParamValue.end());
  const std::string path = TempPath("Param.QR");
  ASSERT_TRUE(lib.SaveGlobalParamValues(path));
  CIndLibrary back;
  back.LoadGlobalParamValues(path);
  ASSERT_EQ(back.m_arrParamValue.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(back.m_arrParamValue[i] == lib.m_arrParamValue[i]);
    // Equality of two entries looks at the key and leaves out the value, so the value needs its
    // own check.
    EXPECT_EQ(back.m_arrParamValue[i].m_dValue, lib.m_arrParamValue[i].m_dValue);
  }

  // Written by hand with a repeated key and out of order. Loading keeps 6 and drops 99, and sorts
  // BOLL in front of MA, so three records become two.
  CBuffer b;
  b.WriteString("qdx ind param v3.00");
  b.WriteInt(3);
  value("MA", "M1", 4, 6).Write(b);
  value("MA", "M1", 4, 99).Write(b);
  value("BOLL", "N", 4, 20).Write(b);
  b.SaveFile(path);
  std::vector<CParamValue> list;
  LoadParamValues(path, list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].m_strIndName, "BOLL");
  EXPECT_EQ(list[1].m_dValue, 6);
  double v = 0;
  back.LoadGlobalParamValues(path);
  // The value in the entry asked for, 0 here, plays no part in the search; names, period and
  // multiplier do. Period 5 is therefore not found.
  EXPECT_TRUE(back.FindGlobalParamValue(value("MA", "M1", 4, 0), v));
  EXPECT_EQ(v, 6);
  EXPECT_FALSE(back.FindGlobalParamValue(value("MA", "M1", 5, 0), v));
}

// The file keeps the names as they were given. The filter comes when they are read out: XG is a
// class 1 formula and GONE is not in the library, which leaves MACD.
TEST(IndLibraryTest, FavouritesNameOnlyIndicatorsOfTheLibrary) {
  CIndLibrary lib;
  lib.m_arrInd.InsertSorted(Formula(0, "MACD", "", "X:C;"));
  lib.m_arrInd.InsertSorted(Formula(1, "XG", "", "X:C;"));
  lib.m_arrFavourite = {"XG", "MACD", "GONE"};
  const std::string path = TempPath("Ind_CY.dat");
  ASSERT_TRUE(lib.SaveFavourites(path));
  CIndLibrary back;
  back.m_arrInd = lib.m_arrInd;
  back.LoadFavourites(path);
  EXPECT_EQ(back.m_arrFavourite, lib.m_arrFavourite);
  std::vector<std::string> names;
  back.GetFavourites(names);
  EXPECT_EQ(names, std::vector<std::string>{"MACD"});
  // names still holds MACD from the call before; the result shows that the list is replaced, not
  // extended.
  back.GetNamesInGroup(1, "测试", names);
  EXPECT_EQ(names, std::vector<std::string>{"XG"});
}

TEST(IndLibraryTest, IndArrayOrderAndBounds) {
  CQRIndArray a;
  for (const char* n : {"C", "A", "B"}) EXPECT_GE(a.InsertSorted(Formula(0, n, "", "X:C;")), 0);
  EXPECT_EQ(a.GetAt(0).m_strName, "A");
  // The formula already there wins, and -1 tells the caller that nothing was inserted.
  EXPECT_EQ(a.InsertSorted(Formula(0, "B", "", "Y:O;")), -1);  // an equal formula stays
  EXPECT_EQ(a.GetSize(), 3);
  EXPECT_EQ(a.GetAt(1).m_strExp, "X:C;");
  EXPECT_EQ(a.Find(Formula(1, "B", "", "")), -1);
  EXPECT_THROW(a.GetAt(3), std::out_of_range);
  EXPECT_THROW(a.GetAt(-1), std::out_of_range);
  CQRIndArray d;
  // Order 0 sorts descending. It is set while the array is still empty, because inserting and
  // finding both depend on the same order.
  d.m_nOrder = 0;
  for (const char* n : {"A", "C", "B"}) d.InsertSorted(Formula(0, n, "", "X:C;"));
  EXPECT_EQ(d.GetAt(0).m_strName, "C");
  EXPECT_EQ(d.Find(Formula(0, "A", "", "")), 2);
}

TEST(IndLibraryTest, TextLinesOfAFormulaAtABar) {
  CStockInd ind = Formula(0, "TX", "",
                          "TEXTLINE(C>100,'高');\r\nTEXTLINE(C>0,'有');\r\n"
                          "TEXTNUMBER(1,'价:',C,9,40);\r\nTEXTNUMBER(1,'量:',C,1.7,-2);\r\nTEXTNUMBER(0,'无:',C,2,1);");
  // Prepare, Run, collecting the lines and Finish have to follow in this order, since the lines
  // are read from the results of the run.
  ASSERT_EQ(ind.Prepare(0, 4, 1), 0);
  std::vector<CKLineBar> bars(3);
  for (int i = 0; i < 3; ++i) bars[static_cast<std::size_t>(i)].close = 1.25 + i;
  ASSERT_NE(ind.Run(nullptr, bars.data(), 3, 0, 2, 0), 0);
  std::vector<FormulaTextLine> lines = {{"old", 0}};
  CollectFormulaTextLines(ind, lines, 1);
  // At bar 1 the close is 2.25: one line for C>0, the 价 number, the blank lines it asks for,
  // limited from 40 to 16, and the 量 number, which makes 19. The false TEXTLINE and the TEXTNUMBER
  // with condition 0 add nothing, and "old" is cleared first.
  ASSERT_EQ(lines.size(), 1u + 1u + 16u + 1u);
  EXPECT_EQ(lines[0].first, "有");
  EXPECT_EQ(lines[1].first, "价:2.250000");  // 9 decimals asked, 6 given
  for (int k = 2; k < 18; ++k) EXPECT_EQ(lines[static_cast<std::size_t>(k)].first, "");
  // The 1.7 decimals are cut to 1, and the exact tie 2.25 becomes 2.2. A count of -2 adds no blank
  // lines.
  EXPECT_EQ(lines[18].first, "量:2.2");
  CollectFormulaTextLines(ind, lines, 5);  // outside the bars
  EXPECT_TRUE(lines.empty());
  ind.Finish();
}

TEST(IndLibraryTest, ImportedFormulasKeepARegisteredNumberOnly) {
  const std::string path = TempPath("import.daf");
  // Numbers below 100 become 2, the user's own file number, and lose their text. From 100 on,
  // number and text are kept, and 99 and 100 test the boundary from both sides.
  const struct {
    uint32_t number;
    uint32_t imported;
    const char* text;
  } cases[] = {{1, 2, ""}, {0, 2, ""}, {2, 2, ""}, {99, 2, ""}, {100, 100, "注册"}, {123456, 123456, "注册"}};
  for (const auto& c : cases) {
    SaveOf(path, c.number, "注册", {Formula(0, "A", "", "X:C;"), Formula(2, "S", "", "ENTERLONG:C>O;")});
    CIndLibrary imported;
    LoadImportedFormulas(path, imported);
    ASSERT_EQ(imported.m_arrInd.GetSize(), 2);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(imported.m_arrInd.GetAt(i).m_nIndID, c.imported) << c.number;
      EXPECT_EQ(imported.m_arrInd.GetAt(i).m_strIndText, c.text) << c.number;
    }
  }
}

TEST(IndLibraryTest, ARecordOfAnotherFormEndsTheFile) {
  const std::string path = TempPath("older.daf");
  SaveOf(path, 2, "", {Formula(0, "A1", "", "X:C;"), Formula(0, "A2", "", "X:O;")});
  // The same records under the older header: the first record's form does not match, nothing is
  // read and no empty formula appears.
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 14u);
  // Two length bytes and the nine characters "qdx ind v" come first, so the major version digit is
  // byte 11.
  bytes[11] = '2';  // "qdx ind v3.00" -> "qdx ind v2.00"
  WriteBytes(path, bytes);
  CIndLibrary lib;
  lib.LoadDaf(path);
  // The header is still accepted and its number read; it is the first formula record that ends the
  // loading.
  EXPECT_EQ(lib.m_nID, 2u);
  EXPECT_EQ(lib.m_arrInd.GetSize(), 0);
}
