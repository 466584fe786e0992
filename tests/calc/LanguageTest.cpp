// The language: statements, attributes and draw styles, parameter and axis texts, and the
// errors with their messages and character ranges.
#include <gtest/gtest.h>

#include "calc/lang/Error.h"
#include "tests/calc/CalcTestSupport.h"

using namespace calctest;

namespace {

// One faulty formula. start and end count characters from 0, with end one past the last, so a
// two-character Chinese name at 13 ends at 15 whatever its byte length.
struct ErrorCase {
  const char* formula;
  int code;
  const char* message;
  int start;
  int end;
};

}  // namespace

// An unknown variable is marked alone, as XYZ at 7 to 10, but an unknown function is marked with
// its whole call, as FOO(C) at 0 to 6. Text that ends too early gives an empty range at its end,
// as MA(C,5 with 6 and 6.
TEST(CalcLanguage, ErrorsCarryMessageAndRange) {
  const ErrorCase cases[] = {
      {"MA(C,5", calc::kErrSyntax, "缺少右括号')'", 6, 6},
      {"A:=C;B:XYZ+1;", calc::kErrUnknownName, "未知的函数或变量'XYZ'", 7, 10},
      {"MA(C)", calc::kErrArgCount, "函数MA的参数个数不对,应为2个", 0, 5},
      {"C+;", calc::kErrSyntax, "语法错误:';'", 2, 3},
      {"C {unclosed", calc::kErrLexical, "注释没有结束", 2, 11},
      {"C # 1", calc::kErrLexical, "非法字符'#'", 2, 3},
      {"A:C;A:O;", calc::kErrDuplicate, "名称'A'重复定义", 4, 5},
      {"A:=C;", calc::kErrNoOutput, "公式没有输出线", 0, 5},
      {"均线:MA(C,5);C+价格", calc::kErrUnknownName, "未知的函数或变量'价格'", 13, 15},
      {"C,COLORPURPLE", calc::kErrSyntax, "未知的线型或颜色'COLORPURPLE'", 2, 13},
      {"DYNAINFO(C)", calc::kErrParam, "函数DYNAINFO的参数须为常数", 9, 10},
      {"A:C B:O", calc::kErrSyntax, "缺少分号';'", 4, 5},
      {"FOO(C)", calc::kErrUnknownName, "未知的函数'FOO'", 0, 6},
      {"X:'text'", calc::kErrSyntax, "此处不能使用字符串", 2, 8},
      {"MA(C,5)+", calc::kErrSyntax, "公式不完整,缺少表达式", 8, 8},
  };
  for (const ErrorCase& c : cases) {
    // A fresh object per formula, so IsCompiled cannot reflect an earlier case.
    CQRIndBase ind;
    std::string message;
    // -1 is in no expected range, so a position that was not set cannot pass for 0.
    int start = -1, end = -1;
    EXPECT_EQ(Prepare(ind, "", c.formula, &message, &start, &end), c.code) << c.formula;
    EXPECT_EQ(message, c.message) << c.formula;
    EXPECT_EQ(start, c.start) << c.formula;
    EXPECT_EQ(end, c.end) << c.formula;
    EXPECT_FALSE(ind.IsCompiled()) << c.formula;
  }
}

TEST(CalcLanguage, StatementsNamesAndCase) {
  CQRIndBase ind;
  // n takes its default 2, the third value. Closes 1 and 2 make aa 2 and 4, so Out1 gives 3 and 5
  // and aa>3 gives 0 and 1.
  ASSERT_EQ(Prepare(ind, "n(1,10,2)", "aa:=c*n;Out1:aa+1;bb=aa;aa>3;C=O;"), 0);
  // bb=aa defines a variable (not an output); "C=O" compares, since C is bar data.
  ASSERT_EQ(ind.m_arrExp.size(), 3u);
  EXPECT_EQ(ind.m_arrExp[0].m_strName, "Out1");
  EXPECT_EQ(ind.m_arrExp[0].m_strText, "aa+1");
  EXPECT_EQ(ind.m_arrExp[1].m_strName, "");
  // FindExp ignores case and searches outputs only, so the variable bb is not found.
  EXPECT_EQ(ind.FindExp("OUT1"), 0);
  EXPECT_EQ(ind.FindExp("bb"), -1);
  const Bars b = FromCloses({1, 2});
  Bind(ind, b);
  ASSERT_EQ(ind.Calc(0, 2), 1);
  EXPECT_EQ(Line(ind, 0), (std::vector<double>{3, 5}));
  EXPECT_EQ(Line(ind, 1), (std::vector<double>{0, 1}));
  EXPECT_EQ(Line(ind, 2), (std::vector<double>{1, 1}));
}

TEST(CalcLanguage, AttributesAndDrawStyles) {
  CQRIndBase ind;
  ASSERT_EQ(Prepare(ind, "",
                    "A:C,COLORRED,LINETHICK3;B:O,NODRAW;V1:VOL,VOLSTICK;D:C,COLOR00FF80,LAYER2;E:C,COLORSTICK;"
                    "F:C,STICK;G:C,CIRCLEDOT;H:C,POINTDOT;I:C,CROSSDOT;J:C,LINESTICK;K:C,GRADIENTSTICK;"
                    "M:C,BANDLINE;ENTERLONG:CROSS(C,O);EXITLONG:CROSS(O,C);C;"),
            0);
  const auto& e = ind.m_arrExp;
  ASSERT_EQ(e.size(), 15u);
  // Listed in the order of the outputs: 1 is the default line, 0 comes from NODRAW. Colour,
  // thickness and layer leave the style at 1.
  const int styles[] = {1, 0, 2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 1, 1, 1};
  for (std::size_t k = 0; k < e.size(); ++k) EXPECT_EQ(e[k].m_nDrawStyle, styles[k]) << k;
  EXPECT_TRUE(e[0].m_bHasColor);
  EXPECT_EQ(e[0].m_crColor, RGB(255, 0, 0));
  EXPECT_TRUE(e[0].m_bHasThick);
  EXPECT_EQ(e[0].GetThick(), 3);
  // The six hex digits are the COLORREF value as it stands, so blue comes first and red last: blue
  // 00, green FF, red 80.
  EXPECT_EQ(e[3].m_crColor, 0x00FF80u);
  EXPECT_EQ(e[3].m_nLayer, 2);
  EXPECT_EQ(ind.FindExp("ENTERLONG"), 12);
  EXPECT_EQ(ind.FindExp("exitlong"), 13);

  // Colour precedence: the user's, the formula's, then the colour table.
  COLORREF table[64] = {};
  table[27] = RGB(1, 2, 3);
  // m_pColor is static and so shared by all CQRExp objects. It points into the local table and
  // must be reset before the test ends. The checks in between are EXPECT, so a failure does not
  // skip the reset.
  CQRExp::m_pColor = table;
  EXPECT_EQ(e[1].GetColor(27), RGB(1, 2, 3));
  EXPECT_EQ(e[0].GetColor(27), RGB(255, 0, 0));
  CQRExp user = e[0];
  user.m_bUserColor = 1;
  user.m_crUserColor = RGB(9, 9, 9);
  user.m_bUserThick = 1;
  user.m_nUserThick = 5;
  EXPECT_EQ(user.GetColor(27), RGB(9, 9, 9));
  EXPECT_EQ(user.GetThick(), 5);
  CQRExp::m_pColor = nullptr;

  // The formula text rebuilt from changed line styles.
  ind.m_strExp = "A:C,COLORRED;B:O;";
  std::string m;
  int s, en;
  ASSERT_EQ(ind.Str2Exp(ind.m_strExp, m, s, en), 0);
  ind.m_arrExp[0].m_crColor = RGB(0, 0, 255);
  ind.m_arrExp[1].m_bHasThick = 1;
  ind.m_arrExp[1].m_nThick = 2;
  // Pure blue is written as FF0000, the same blue-first order that COLOR reads.
  EXPECT_EQ(ind.Exp2Str(), "A:C,COLORFF0000;B:O,LINETHICK2;");
}

TEST(CalcLanguage, ParameterTexts) {
  CQRIndBase ind;
  std::string m;
  int s, e;
  // The order is name, minimum, maximum, default and an optional step; line breaks and spaces
  // between entries are ignored.
  ASSERT_EQ(ind.Str2Param("N1(0, 1000, 0);\r\nN2(0, 1000, 0);", m, s, e), 0);
  ASSERT_EQ(ind.m_arrParam.size(), 2u);
  EXPECT_EQ(ind.m_arrParam[1].m_strName, "N2");
  EXPECT_EQ(ind.m_arrParam[1].m_dMax, 1000);
  ASSERT_EQ(ind.Str2Param("Short(2,200,12,2);\nM(-1.5,1.5,0.5)", m, s, e), 0);
  EXPECT_EQ(ind.m_arrParam[0].m_strName, "Short");
  EXPECT_EQ(ind.m_arrParam[0].m_dStep, 2);
  // Both ends count: (200-2)/2+1 = 100 values.
  EXPECT_EQ(ind.m_arrParam[0].m_nStepCount, 100);
  EXPECT_EQ(ind.m_arrParam[1].m_dMin, -1.5);
  EXPECT_EQ(ind.m_arrParam[1].m_dValue, 0.5);
  // Without a step the parameter takes one value: an optimisation multiplies its runs by 1.
  EXPECT_EQ(ind.m_arrParam[1].m_dStep, 0);
  EXPECT_EQ(ind.m_arrParam[1].m_nStepCount, 1);
  EXPECT_EQ(ind.Param2Str(), "Short(2, 200, 12, 2);\r\nM(-1.5, 1.5, 0.5);\r\n");
  // Numbering in the description starts at 1, so the entry at index 1 is PARAM#2.
  EXPECT_NE(ind.GetParamDescribe().find("M: PARAM#2 (-1.5-1.5)"), std::string::npos);
  // A parameter explanation that places the values itself is the description.
  ind.m_strParamHelp = "周期Param#1以上,幅度Param#2";
  EXPECT_EQ(ind.GetParamDescribe(), "周期Param#1以上,幅度Param#2");
  ind.m_strParamHelp = "短周期与幅度";
  EXPECT_NE(ind.GetParamDescribe().find("M: PARAM#2 (-1.5-1.5)"), std::string::npos);
  ind.m_strParamHelp.clear();
  // A parameter is used by name, case-insensitively.
  ASSERT_EQ(ind.Str2Exp("X:C*short+M;", m, s, e), 0);

  const struct {
    const char* text;
    const char* message;
    int start;
  } bad[] = {
      {"N(1,2)", "参数定义应为: 名称(最小值,最大值,缺省值)", 5},
      {"N(5,1,3)", "参数'N'的最小值大于最大值", 0},
      {"N(1,10,20)", "参数'N'的缺省值超出范围", 0},
      {"N(1,10,5);n(1,2,1)", "参数名'n'重复", 10},
      {"N(1,x,2)", "参数值应为数字", 4},
      {"N 1,2,3", "参数名后应为'('", 2},
  };
  // Positions count from 0: in N(1,10,5);n(1,2,1) the second name starts at 10, and it is a
  // duplicate because case is ignored.
  for (const auto& c : bad) {
    EXPECT_NE(ind.Str2Param(c.text, m, s, e), 0) << c.text;
    EXPECT_EQ(m, c.message) << c.text;
    EXPECT_EQ(s, c.start) << c.text;
    // A failed parse empties the list: the two parameters from before the loop are gone after the
    // first case.
    EXPECT_TRUE(ind.m_arrParam.empty());
  }

  ASSERT_EQ(ind.Str2Axe("20;50; 80", m, s, e), 0);
  EXPECT_EQ(ind.m_arrAxe, (std::vector<double>{20, 50, 80}));
  EXPECT_NE(ind.Str2Axe("20;x;", m, s, e), 0);
  EXPECT_EQ(s, 3);
  EXPECT_EQ(e, 4);
}

TEST(CalcLanguage, ClassNamesAndIdentity) {
  const char* names[] = {"技术指标", "条件选股", "交易系统", "五彩K线", "组合条件", "形态匹配"};
  for (int c = 0; c < 6; ++c) {
    EXPECT_EQ(CQRIndBase::Class2Name(c), names[c]);
    EXPECT_EQ(CQRIndBase::Name2Class(names[c]), c);
  }
  EXPECT_EQ(CQRIndBase::Class2Name(9), "");
  EXPECT_EQ(CQRIndBase::Name2Class("x"), -1);

  CQRIndBase a, b;
  a.m_group.m_nClass = 3;
  a.m_strName = " macd ";
  a.m_strDescribe = "说明";
  a.SetIndName();
  a.SetIndID(1, "");
  // SetIndName trims the spaces and turns the name to upper case.
  EXPECT_EQ(a.m_strKeyName, "MACD");
  EXPECT_EQ(a.GetText(), "MACD\r\n-\n\r说明");
  // Ind2Param packs id, class and a low part as decimal digits: 1*10000 + 3*100 + 2 = 10302.
  EXPECT_EQ(a.Ind2Param() % 10000 % 100, 2);
  EXPECT_EQ(a.Ind2Param() % 10000 / 100, 3);
  EXPECT_EQ(a.Ind2Param() / 10000, 1);
  b.m_group.m_nClass = 3;
  b.m_strName = "MACD";
  EXPECT_TRUE(a == b);
  // The names still match, so the class decides: 0 sorts before 3.
  b.m_group.m_nClass = 0;
  EXPECT_TRUE(b < a);
  EXPECT_TRUE(a > b);
}
