/*
 * Writes made-up company information as titled text sections. A Writer draws the security's latest
 * report once, and each section mixes its figures, read through V, with choices hashed through H.
 * Sections decides by the presence of a report between the full set and a single section of basic
 * facts. Each section method fills a Lines object and moves its text into the result.
 */
#include "tools/quotesim/market/SimCompanyInfo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "core/goods/Fundamentals.h"
#include "core/goods/Goods.h"
#include "core/util/Date.h"
#include "tools/quotesim/market/SimFundamentals.h"
#include "tools/quotesim/market/SimHash.h"

namespace {

using namespace simhash;

// The three segments are the rows of the revenue table in Business.
struct Industry {
  const char* name;
  const char* business;
  const char* scope;
  std::array<const char*, 3> segments;
};

// IndustryOf refers to these entries by position, so a new one belongs at the end. The count also
// enters the choice by hash, so adding one changes the industry of securities whose name has no
// known word.
constexpr Industry kIndustryProfiles[] = {
    {"软件和信息技术服务业", "软件开发、系统集成及信息技术服务",
     "计算机软硬件的开发、销售及技术服务；信息系统集成；数据处理；技术咨询与培训", {"软件产品", "系统集成", "技术服务"}},
    {"计算机、通信和其他电子设备制造业", "电子元器件及通信设备的研发、生产和销售",
     "电子元器件、通信设备、计算机外部设备的研制、生产、销售；自营和代理各类商品的进出口业务",
     {"电子元器件", "通信设备", "其他业务"}},
    {"医药制造业", "化学药品、中成药及生物制品的研发、生产与销售",
     "原料药、片剂、胶囊剂、注射剂的生产；医药中间体的研发与销售；医疗器械的批发", {"化学制剂", "中成药", "医药商业"}},
    {"化学原料和化学制品制造业", "基础化工原料及精细化学品的生产与销售",
     "化工原料及产品（不含危险化学品）的生产、销售；化工技术开发与咨询", {"基础化工", "精细化工", "贸易业务"}},
    {"汽车制造业", "汽车整车及零部件的研发、制造与销售", "汽车及零部件的设计、制造、销售与维修；汽车技术咨询",
     {"整车", "零部件", "售后服务"}},
    {"通用设备制造业", "工程机械及通用设备的研发与制造", "机械设备及配件的设计、制造、安装、维修与销售",
     {"工程机械", "通用设备", "配件及服务"}},
    {"电力、热力生产和供应业", "火电、水电及新能源发电与供热", "电力、热力的生产与供应；电厂的建设与经营；新能源项目开发",
     {"电力", "热力", "其他业务"}},
    {"食品制造业", "食品及饮料的生产与销售", "食品、饮料的生产、加工与销售；农副产品收购；仓储服务", {"食品", "饮料", "其他业务"}},
    {"土木工程建筑业", "房屋建筑、基础设施工程施工及设计", "建筑工程、市政工程的施工与设计；建筑材料的销售；工程咨询",
     {"工程施工", "勘察设计", "其他业务"}},
    {"装卸搬运和仓储业", "物流及供应链管理服务", "仓储、装卸、货物运输代理；供应链管理；国内贸易", {"仓储物流", "供应链服务", "其他业务"}},
    {"黑色金属冶炼和压延加工业", "钢铁产品的冶炼、轧制与销售", "钢铁冶炼、钢材轧制与销售；冶金技术开发；废钢回收",
     {"板材", "型材", "其他业务"}},
};

// The industry a name's business word stands for, else one by the hash.
const Industry& IndustryOf(const CSimSecurity& s, std::uint64_t h) {
  constexpr std::pair<std::string_view, int> kWords[] = {
      {"科技", 0}, {"软件", 0}, {"信息", 0}, {"电子", 1}, {"通信", 1}, {"医药", 2}, {"化工", 3}, {"汽车", 4},
      {"机械", 5}, {"电力", 6}, {"能源", 6}, {"食品", 7}, {"建设", 8}, {"物流", 9}, {"钢铁", 10}};
  // The word must end the name, and the first match in the list wins: a name ending in 医药 gets
  // entry 2, the pharmaceutical profile, whatever the hash.
  for (const auto& [word, i] : kWords)
    if (s.name.ends_with(word)) return kIndustryProfiles[i];
  return kIndustryProfiles[Below(h, static_cast<std::uint32_t>(std::size(kIndustryProfiles)))];
}

constexpr const char* kCities[] = {"上海市浦东新区", "深圳市南山区", "北京市海淀区", "杭州市滨江区", "南京市鼓楼区", "广州市天河区",
                                   "成都市高新区",   "武汉市洪山区", "苏州市吴中区", "西安市雁塔区", "天津市河西区", "青岛市崂山区",
                                   "长沙市岳麓区",   "合肥市蜀山区", "厦门市思明区", "重庆市渝北区"};
constexpr const char* kRoads[] = {"科技", "人民", "建设", "中山", "解放", "长江", "新华", "光明", "创业", "文化"};
constexpr const char* kSurnames[] = {"王", "李", "张", "刘", "陈", "杨", "赵", "黄", "周", "吴", "徐", "孙", "胡", "朱", "高", "林"};
constexpr const char* kGiven[] = {"建国", "志强", "海涛", "伟", "明华", "丽", "红梅", "晓东", "国庆", "文斌", "春生", "立新"};

// N comes from the array itself, so a list can grow without other changes, though that shifts what
// existing hashes pick.
template <std::size_t N>
const char* Pick(const char* const (&list)[N], std::uint64_t h) {
  return list[Below(h, static_cast<std::uint32_t>(N))];
}

// The given name uses the mixed hash; with the same one for both, surname and given name would be
// tied together.
std::string Person(std::uint64_t h) { return std::string(Pick(kSurnames, h)) + Pick(kGiven, Mix(h)); }

// 20240331 becomes 2024-03-31.
std::string DateText(std::uint32_t d) { return fmt::format("{:04d}-{:02d}-{:02d}", d / 10000, d / 100 % 100, d % 100); }

// Goes through day numbers, so month and year ends come out right; negative days go back.
std::uint32_t AddDays(std::uint32_t date, int days) { return DayNumberToDate(DateToDayNumber(date) + days); }

// Steps back at least one day, so a weekday does not return itself: from a Monday it gives the
// Friday before.
std::uint32_t PreviousWeekday(std::uint32_t date) {
  do date = AddDays(date, -1);
  while (DayOfWeek(date) >= 5);
  return date;
}

// Looks at month and day alone, 20240630 giving 630; whatever is not the end of March, June or
// September counts as an annual report.
const char* PeriodName(std::uint32_t reportDate) {
  switch (reportDate % 10000) {
    case 331: return "第一季度报告";
    case 630: return "半年度报告";
    case 930: return "第三季度报告";
    default: return "年度报告";
  }
}

const char* Exchange(const CSimSecurity& s) {
  // Hong Kong stocks are told by class and must come first, since the tests below go by market;
  // other markets fall through to the last name.
  if (s.simClass == SimClass::kHongKong) return "香港联合交易所";
  if (s.market == kMarketShanghai) return "上海证券交易所";
  if (s.market == kMarketShenzhen) return "深圳证券交易所";
  return "全国中小企业股份转让系统";
}

const char* ClassName(SimClass c) {
  switch (c) {
    case SimClass::kIndex: return "指数";
    case SimClass::kFund: return "基金";
    case SimClass::kBond: return "债券";
    case SimClass::kFutures: return "股指期货";
    default: return "股票";
  }
}

// The lines of a section, each ended as a text file's lines are.
class Lines {
 public:
  // The format string is checked against its arguments at compile time, so a wrong placeholder
  // fails the build.
  template <typename... Args>
  Lines& operator()(fmt::format_string<Args...> f, Args&&... args) {
    m_text += fmt::format(f, std::forward<Args>(args)...);
    m_text += "\r\n";
    return *this;
  }
  // Moves the text out, so call it once, when the section is finished.
  std::string Take() { return std::move(m_text); }

 private:
  std::string m_text;
};

// Holds the security by reference, so the security must outlive the Writer. Apart from the report
// all members are plain inputs, and the section methods can run in any order.
class Writer {
 public:
  Writer(std::uint32_t seed, const CSimSecurity& s, std::uint32_t tradingDate)
      : m_s(s), m_date(tradingDate), m_r(SimFundamentals(seed, s, tradingDate)), m_seed(seed) {}

  std::vector<SimInfoSection> Sections();

 private:
  // The same salt gives the same value in each section, which is how Profile and Business agree on
  // the industry. Salts shared by accident would tie unrelated facts together. The trading date is
  // not hashed, so address and officers stay the same from day to day.
  std::uint64_t H(std::uint64_t salt) const { return Hash(m_seed, m_s.id, salt, 0xF10); }
  // Reads a report field by its number. The labels around the calls give the units: totals in ten
  // thousand yuan or ten thousand shares, per-share values in yuan.
  double V(int index) const { return m_r.GetDouble(index); }
  // Padded to six digits, so code 1 reads 000001.
  std::string Code() const { return fmt::format("{:06d}", m_s.code); }
  // What every section's first line names: the security and its code.
  std::string Heading() const { return fmt::format("{}（{}）", m_s.name, Code()); }
  // A section's first line and a blank one: its title, the security and, for figures of the
  // report, its date and period.
  Lines Begin(std::string_view title, bool reported) const {
    Lines l;
    if (reported) {
      l("【{}】{}　报告期：{}（{}）", title, Heading(), DateText(m_r.date), PeriodName(m_r.date));
    } else {
      l("【{}】{}", title, Heading());
    }
    l("");
    return l;
  }
  std::uint32_t ListingDate() const;

  SimInfoSection Latest();
  SimInfoSection Profile();
  SimInfoSection Business();
  SimInfoSection Structure();
  SimInfoSection Finances();
  SimInfoSection Dividends();
  SimInfoSection Holders();
  SimInfoSection Institutions();
  SimInfoSection Basics();

  const CSimSecurity& m_s;
  std::uint32_t m_date;
  CJbmRecord m_r;
  std::uint32_t m_seed;
};

std::uint32_t Writer::ListingDate() const {
  // For a trading date in 2024 the year falls between 1991 and 2022, so the listing lies well
  // before it. The lower bound of 1 keeps the range from being empty in 1992.
  const std::uint32_t year = 1991 + Below(H(1), std::max<std::uint32_t>(1, m_date / 10000 - 1992));
  // Days stop at 28, so the date exists in each month.
  return year * 10000 + (1 + Below(H(2), 12)) * 100 + 1 + Below(H(3), 28);
}

SimInfoSection Writer::Latest() {
  const std::uint32_t report = m_r.date;
  // A half-year report comes out 55 days after its period, on August 24, the others after 25 days:
  // March 31 leads to April 25.
  const std::uint32_t published = AddDays(report, report % 10000 == 630 ? 55 : 25);
  const std::uint32_t meeting = AddDays(published, 20 + static_cast<int>(Below(H(10), 30)));
  Lines l = Begin("最新动态", false);
  // The previous close is in thousandths of a yuan and belongs to the weekday before the trading
  // date.
  l("最新收盘：{:.2f}元（{}）", m_s.prevClose / 1000.0, DateText(PreviousWeekday(m_date)));
  l("最新报告期：{}（{}）", DateText(report), PeriodName(report));
  l("每股收益：{:.4f}元　　每股净资产：{:.4f}元", V(29), V(30));
  l("净资产收益率：{:.2f}%　　每股资本公积金：{:.4f}元", V(33), V(15));
  l("每股未分配利润：{:.4f}元", V(28));
  l("营业收入：{:.2f}万元　　净利润：{:.2f}万元", V(17), V(26));
  l("总股本：{:.2f}万股　　流通股：{:.2f}万股", V(0), m_s.floatShares / 1e4);
  l("股东户数：{:.0f}户　　户均持股：{:.0f}股", V(36), V(37));
  l("");
  l("【公司动态】");
  l("{}　公司发布{}，实现营业收入{:.2f}万元，净利润{:.2f}万元，每股收益{:.4f}元。", DateText(published), PeriodName(report), V(17),
    V(26), V(29));
  // The meeting falls 20 to 49 days after publication, so it is left out while it still lies
  // ahead.
  if (meeting < m_date) l("{}　公司召开临时股东大会，审议通过关于日常关联交易预计的议案。", DateText(meeting));
  // The news of the last weekdays, newest first: enough to fill a few pages.
  static const char* const kEvents[] = {
      "公司接待多家机构调研，就主营业务经营情况、行业竞争格局及未来发展规划进行了交流。",
      "公司公告控股股东所持部分股份解除质押，累计质押比例较前期有所下降。",
      "公司披露投资者关系活动记录表，介绍了新产品研发进展与产能建设安排。",
      "公司董事会审议通过关于使用部分闲置募集资金进行现金管理的议案。",
      "公司股票交易出现异常波动，经自查不存在应披露而未披露的重大信息。",
      "公司与合作方签订战略合作框架协议，拟在技术研发和市场开拓方面开展合作。",
      "公司公告回购股份进展情况，本月通过集中竞价方式累计回购部分股份。",
      "公司获得政府补助资金，预计将对本年度利润产生一定积极影响。"};
  l("");
  l("【近期要闻】");
  std::uint32_t day = m_date;
  for (int i = 0; i < 48; ++i) {
    // Steps back before the first line, so the news starts on the weekday before the trading date.
    day = PreviousWeekday(day);
    l("{}　{}", DateText(day), kEvents[Below(H(40 + static_cast<std::uint64_t>(i)), static_cast<std::uint32_t>(std::size(kEvents)))]);
  }
  return {"最新动态", l.Take(), m_date};
}

SimInfoSection Writer::Profile() {
  // Salt 4 must match the one in Business, or the two sections could name different industries.
  const Industry& industry = IndustryOf(m_s, H(4));
  const std::string city = m_s.simClass == SimClass::kHongKong ? "香港中环" : Pick(kCities, H(5));
  const std::string address = fmt::format("{}{}路{}号", city, Pick(kRoads, H(6)), 1 + Below(H(7), 999));
  const std::uint32_t listed = ListingDate();
  Lines l = Begin("公司概况", false);
  l("公司名称：{}股份有限公司", m_s.name);
  l("英文名称：{} Co., Ltd.", m_s.englishName);
  l("证券简称：{}　　证券代码：{}", m_s.name, Code());
  l("上市市场：{}", Exchange(m_s));
  l("上市日期：{}", DateText(listed));
  // Two to nine years of 365 days before the listing.
  l("成立日期：{}", DateText(AddDays(listed, -365 * static_cast<int>(2 + Below(H(8), 8)))));
  // Prints the total share count as the capital, that is one yuan a share.
  l("注册资本：{:.2f}万元", V(0));
  l("法定代表人：{}　　董事会秘书：{}", Person(H(9)), Person(H(10)));
  l("注册地址：{}", address);
  l("办公地址：{}", address);
  l("所属行业：{}", industry.name);
  l("主营业务：{}", industry.business);
  l("经营范围：{}。", industry.scope);
  // The profile is dated by the listing, not by the report.
  return {"公司概况", l.Take(), listed};
}

SimInfoSection Writer::Business() {
  const Industry& industry = IndustryOf(m_s, H(4));
  double weights[3], sum = 0;
  // The first segment weighs at least 3 and the others at most 2.5, so the first row is the
  // largest. Weights 5, 1.5 and 1 give shares of 66.67%, 20% and 13.33%.
  for (int i = 0; i < 3; ++i) sum += weights[i] = i == 0 ? Uniform(H(20), 3, 8) : Uniform(H(20 + i), 0.3, 2.5);
  Lines l = Begin("经营分析", true);
  l("主营构成　　　　　营业收入(万元)　　收入比例　　毛利率");
  // Without revenue the margin is 0 instead of a division by zero.
  const double margin = V(17) > 0 ? V(18) / V(17) * 100 : 0;
  for (int i = 0; i < 3; ++i) {
    const double part = weights[i] / sum;
    // Each segment's margin varies by up to 30% around the overall one and is held at 1% or more,
    // so a loss or missing revenue still prints a positive figure.
    l("{:<10}{:>16.2f}{:>10.2f}%{:>10.2f}%", industry.segments[static_cast<std::size_t>(i)], V(17) * part, part * 100,
      std::max(1.0, margin * Uniform(H(30 + i), 0.7, 1.3)));
  }
  l("");
  l("公司主要从事{}。报告期内公司实现营业收入{:.2f}万元，主营利润{:.2f}万元，综合毛利率{:.2f}%。", industry.business, V(17), V(18),
    margin);
  return {"经营分析", l.Take(), m_r.date};
}

SimInfoSection Writer::Structure() {
  Lines l = Begin("股本结构", true);
  l("股份类别　　　　股数(万股)　　占总股本");
  const double total = V(0);
  // Pairs a report field with its label; classes with no shares get no row. The order here is the
  // order of the rows.
  constexpr std::pair<int, const char*> kClasses[] = {{3, "流通A股"}, {4, "流通B股"}, {5, "H股"},  {34, "限售A股"},
                                                      {35, "限售B股"}, {1, "国家股"},  {2, "法人股"}, {6, "职工股"}};
  l("总股本　　　　{:>14.2f}　　100.00%", total);
  for (const auto& [index, name] : kClasses)
    if (V(index) > 0) l("{}　　{:>14.2f}　　{:.2f}%", name, V(index), V(index) / total * 100);
  return {"股本结构", l.Take(), m_r.date};
}

SimInfoSection Writer::Finances() {
  Lines l = Begin("财务分析", true);
  l("主要指标");
  // Per-share values print with four decimals, the percentages after them with two, so the two
  // groups are written separately.
  constexpr std::pair<int, const char*> kRatios[] = {{29, "每股收益(元)"},         {30, "每股净资产(元)"},   {31, "调整后每股净资产(元)"},
                                                     {15, "每股资本公积金(元)"},   {28, "每股未分配利润(元)"}};
  for (const auto& [index, name] : kRatios) l("{}：{:.4f}", name, V(index));
  l("净资产收益率(%)：{:.2f}", V(33));
  l("股东权益比率(%)：{:.2f}", V(32));
  l("");
  l("利润表(万元)");
  constexpr std::pair<int, const char*> kProfits[] = {{17, "主营收入"}, {18, "主营利润"}, {19, "其他利润"}, {20, "营业利润"}, {21, "投资收益"},
                                                      {22, "补贴收入"}, {23, "营业外收支"}, {25, "利润总额"}, {26, "净利润"}};
  for (const auto& [index, name] : kProfits) l("{}：{:.2f}", name, V(index));
  l("");
  l("资产负债表(万元)");
  constexpr std::pair<int, const char*> kBalance[] = {{7, "总资产"},     {8, "流动资产"},   {9, "固定资产"},   {10, "无形资产"},
                                                      {11, "长期投资"},  {12, "流动负债"},  {13, "长期负债"},  {16, "股东权益"},
                                                      {14, "资本公积金"}, {27, "未分配利润"}};
  for (const auto& [index, name] : kBalance) l("{}：{:.2f}", name, V(index));
  return {"财务分析", l.Take(), m_r.date};
}

SimInfoSection Writer::Dividends() {
  Lines l = Begin("分红扩股", false);
  l("年度　　　　分配方案　　　　　　股权登记日　　除权除息日");
  const std::uint32_t year = m_date / 10000;
  // Scales the earnings to a full year by the month of the report: 0.30 yuan by September gives
  // 0.30 * 12 / 9 = 0.40. The lower bound keeps the divisor from being zero.
  const double yearEarnings = V(29) * 12 / std::max(1u, m_r.date / 100 % 100);
  std::uint32_t latest = 0;
  // Covers the three years before the current one, newest first: 2023, 2022 and 2021 in 2024.
  for (std::uint32_t y = year - 1; y + 4 > year; --y) {
    // The salts of this loop start ten apart and y spans three years, so no two of its draws share
    // a salt.
    const double eps = yearEarnings * Uniform(H(40 + y), 0.7, 1.2);
    // The record date lies between the 5th and the 24th of June or July in the following year; for
    // 2023 the earliest is 20240605.
    const std::uint32_t record = (y + 1) * 10000 + (6 + Below(H(50 + y), 2)) * 100 + 5 + Below(H(60 + y), 20);
    if (record >= m_date) continue;  // not yet paid
    // Losses end up here too, so the cash below comes from positive earnings.
    if (eps <= 0.02) {
      l("{}年度　　不分配不转增", y);
      continue;
    }
    // Rounded to a tenth of a yuan: earnings of 0.40 with 30% paid out are 0.12 a share, 1.2 per
    // ten.
    const double cash = std::round(eps * Uniform(H(70 + y), 0.2, 0.5) * 100) / 10;  // yuan per ten shares
    l("{}年度　　10派{:.2f}元(含税)　　{}　　{}", y, cash, DateText(record), DateText(AddDays(record, 1)));
    latest = std::max(latest, record);
  }
  // Dated by the newest record date listed, or by the report when no dividend was paid.
  return {"分红扩股", l.Take(), latest != 0 ? latest : m_r.date};
}

SimInfoSection Writer::Holders() {
  Lines l = Begin("股东研究", true);
  l("股东户数：{:.0f}户　　户均持股：{:.0f}股", V(36), V(37));
  // The plus flag in the format prints the sign of a rise as well.
  const double change = Uniform(H(80), -12, 12);
  l("较上期变化：{:+.2f}%", change);
  l("");
  l("前五大流通股东　　　　　　　　　　持股(万股)　　占流通股");
  const double floating = m_s.floatShares / 1e4;
  const std::string holders[5] = {m_s.name + "集团有限公司", "香港中央结算有限公司", "全国社保基金一一八组合", Person(H(81)),
                                  "中国证券金融股份有限公司"};
  // Each holds a part of what the one before holds.
  double share = Uniform(H(82), 0.15, 0.45);
  // The factor stays below 1, so the holdings fall from row to row: 40% followed by a factor of
  // 0.5 gives 20%.
  for (std::size_t i = 0; i < std::size(holders); ++i) {
    l("{}　　{:.2f}　　{:.2f}%", holders[i], floating * share, share * 100);
    share *= Uniform(H(83 + i), 0.15, 0.6);
  }
  return {"股东研究", l.Take(), m_r.date};
}

SimInfoSection Writer::Institutions() {
  Lines l = Begin("主力追踪", true);
  l("机构类型　　家数　　持股(万股)　　占流通股");
  const double floating = m_s.floatShares / 1e4;
  constexpr const char* kKinds[] = {"基金", "券商", "保险", "社保", "QFII"};
  double total = 0;
  for (std::size_t i = 0; i < std::size(kKinds); ++i) {
    // Funds number 1 to 60, so that row is not empty; the other kinds number 0 to 5.
    const std::uint32_t count = i == 0 ? 1 + Below(H(90), 60) : Below(H(90 + i), 6);
    // Each institution holds 0.2% to 2% of the floating shares on average, and a kind with no
    // institutions holds nothing.
    const double share = count == 0 ? 0 : Uniform(H(100 + i), 0.002, 0.02) * count;
    total += share;
    l("{}　　{}　　{:.2f}　　{:.2f}%", kKinds[i], count, floating * share, share * 100);
  }
  l("");
  l("机构合计持股占流通股比例{:.2f}%。", total * 100);
  return {"主力追踪", l.Take(), m_r.date};
}

// Uses the security's own fields alone, because it is written when there is no report to quote.
SimInfoSection Writer::Basics() {
  Lines l = Begin("基本资料", false);
  l("名称：{}　　代码：{}", m_s.name, Code());
  l("类别：{}", ClassName(m_s.simClass));
  l("交易市场：{}", Exchange(m_s));
  return {"基本资料", l.Take(), m_date};
}

std::vector<SimInfoSection> Writer::Sections() {
  // An id of 0 marks a security without a report; the other sections would have nothing but zeros
  // to show.
  if (m_r.id == 0) return {Basics()};
  return {Latest(), Profile(), Business(), Structure(), Finances(), Dividends(), Holders(), Institutions()};
}

}  // namespace

std::vector<SimInfoSection> SimCompanyInfo(std::uint32_t seed, const CSimSecurity& s, std::uint32_t tradingDate) {
  // The Writer lives for this statement, so its reference to s cannot outlast the call.
  return Writer(seed, s, tradingDate).Sections();
}
