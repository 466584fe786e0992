#include "app/frame/MainMenu.h"

#include <memory>
#include <span>
#include <vector>

#include "app/pages/tree/PanelFactory.h"
#include "app/settings/AppSettings.h"
#include "charts/pic/BlockPic.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Resources.h"

namespace {

// A command of a menu; id 0 is a separator.
struct Item {
  UINT id;
  const char* text;
};

constexpr Item kSystem[] = {
    {39772, "网络连接..."},
    {33050, "换号登陆"},
    {33053, "同步自选"},
    {32776, "修改密码(&C)..."},
    {0, ""},
    {39823, "数据下载..."},
    {39842, "数据管理..."},
    {39847, "收盘作业"},
    {39848, "设置收盘作业..."},
    {39858, "清除行情..."},
    {0, ""},
    {39852, "升级..."},
    {32777, "升级历程(&U)..."},
    {0, ""},
    {33024, "退出"},
};

constexpr Item kPages[] = {
    {33001, "市场全景 - 资讯\tCtrl+A"},
    {33002, "市场全景 - 中小板"},
    {33003, "市场全景 - 概念板块"},
    {33004, "板块监测\tCtrl+B"},
    {33005, "板块全景 - 指数"},
    {33006, "板块全景 - 盘口"},
    {33007, "板块全景 - 分析"},
    {33008, "个股分析"},
    {33009, "分类报价"},
    {33019, "多股同列"},
    {33020, "H股报价"},
    {32958, "创业板报价"},
    {33022, "股指期货"},
    {0, ""},
};

constexpr Item kIndices[] = {{32968, "全部指数"}, {32969, "沪市指数"}, {32970, "深市指数"}, {32971, "重点指数"}};

constexpr Item kMarket[] = {
    {32862, "上证领先指标"},     {32874, "深证领先指标"},     {32863, "上证走势"},         {32864, "上证180指数"},
    {32865, "上证A股走势"},      {32866, "上证B股走势"},      {32872, "深证综指走势"},     {32873, "深证走势"},
    {32875, "深证A股走势"},      {32876, "深证B股走势"},      {32867, "上证ADL指标"},      {32877, "深证ADL指标"},
    {32871, "上证基金指数走势"}, {32881, "深证基金指数走势"}, {32870, "上证分类指数走势"}, {32879, "深证分类指数走势"},
    {32882, "上证深证走势"},
};

constexpr Item kTools[] = {
    {39824, "条件选股..."},
    {39900, "上一次选股结果"},
    {39827, "系统预警..."},
    {39846, "F10搜索引擎"},
    {39826, "阶段行情统计"},
    {39845, "性价比换股器..."},
    {39844, "优选交易系统..."},
    {39872, "自定义指数..."},
    {39873, "相关分析..."},
    {0, ""},
    {39870, "系统测试平台..."},
    {39871, "打开测试文件..."},
    {0, ""},
    {39947, "行情回放"},
    {0, ""},
    {39834, "委托\tF12"},
    {39835, "设置委托..."},
    {39864, "资源管理器"},
    {39865, "计算器"},
    {39866, "记事本"},
};

constexpr Item kSettings[] = {
    {39787, "板块设置..."}, {62200, "换肤"},        {40009, "常用指标设置..."},
    {39786, "公式管理..."}, {39771, "外观设置..."}, {39857, "系统参数设置..."},
    {33043, "设置"},
};

// The page design: the page, its splitting, its flags and editors; then, in a sub-menu of their
// own (too many for one drop-down under the title bar), the kinds of panel the active one can
// become.
constexpr Item kDesign[] = {
    {32846, "新建"},
    {32847, "打开..."},
    {32848, "保存"},
    {32849, "另存为..."},
    {0, ""},
    {32838, "垂直分割(&V)"},
    {32836, "水平分割(&H)"},
    {32837, "删除活动窗(&D)"},
    {32850, "固定分割条"},
    {0, ""},
    {33504, "同步股票"},
    {33505, "同步板块"},
    {33506, "编辑窗口事件"},
    {32990, "编辑背景风格"},
    {33507, "编辑键盘事件"},
    {0, ""},
};

constexpr Item kPanelKinds[] = {
    {kLayoutCmdQuoteGrid, "设置报表窗(&G)"},
    {kLayoutCmdMainChart, "设置主分析窗(&F)"},
    {kLayoutCmdPanelFrame, "设置辅助分析窗(&M)"},
    {32851, "设置板块报表窗"},
    {32855, "设置信息窗"},
    {32856, "设置F10窗"},
    {32857, "设置板块星空"},
    {32858, "设置指数报价"},
    {32859, "设置多股同列"},
    {32860, "设置综合排名"},
    {32861, "设置涨跌排名"},
    {32883, "设置公告窗"},
    {32884, "设置板块聚焦"},
    {32885, "设置Corvalin"},
    {32974, "设置X版标题栏"},
    {32975, "设置市场指数界面"},
    {32976, "设置市场指数主力净买排名"},
    {32977, "设置Tab控件"},
    {32979, "设置报表排名界面"},
    {32981, "设置x版信息窗"},
    {32982, "设置附加信息的分析窗"},
    {32983, "设置底部弹出框"},
    {32984, "设置Web窗"},
    {32985, "设置诊股质地窗口"},
    {32987, "设置文本控件"},
    {32989, "设置诊股综评"},
    {32991, "设置诊股小贴士"},
    {32992, "设置珍股技术走势"},
    {32993, "设置滑动tab控件"},
    {32995, "设置智能选股器"},
    {32997, "设置股票医生标题"},
    {32999, "设置报表导航"},
    {kLayoutCmdInfoEx, "设置名家解盘"},
    {33023, "设置诊股首页"},
    {33027, "设置广告窗口"},
    {33028, "设置主页中排名报表"},
    {33030, "设置微博窗口"},
    {33034, "设置资讯综览Tab"},
};

constexpr Item kHoldings[] = {
    {33010, "基金十大持股"}, {33012, "基金股东明细"}, {33011, "基金持股统计"},
    {33013, "股票十大股东"}, {33014, "股东持股统计"}, {33015, "股东人数统计"},
    {33016, "股票券商席位"}, {33017, "席位露面统计"}, {33021, "基金持股明细"},
};

constexpr Item kHelp[] = {
    {57667, "帮助主题(&H)"},
    {33044, "帮助"},
    {0, ""},
    {32773, "Orvane主页(&P)..."},
    {32774, "服务信箱(&M)..."},
    {33048, "用户反馈"},
    {33049, "客服在线"},
    {39878, "意见反馈"},
    {39863, "主站通知..."},
    {0, ""},
    {57664, "关于"},
};

// A pop-up of the items, made for Detach into the menu that holds it.
std::unique_ptr<CMenu> Popup(std::span<const Item> items = {}) {
  auto popup = std::make_unique<CMenu>();
  popup->CreatePopupMenu();
  for (const Item& item : items) popup->AppendMenu(item.id == 0 ? MF_SEPARATOR : MF_STRING, item.id, item.text);
  return popup;
}

void AppendPopup(CMenu& menu, std::unique_ptr<CMenu> popup, const char* title) {
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup->Detach()), title);
}

void BuildMainMenu(CMenu& bar, bool designer) {
  AppendPopup(bar, Popup(kSystem), "系统功能");
  std::unique_ptr<CMenu> pages = Popup(kPages);
  AppendPopup(*pages, Popup(kIndices), "指数");
  if (!designer) pages->AppendMenu(MF_STRING, 32848, "当前画面保存");
  AppendPopup(bar, std::move(pages), "画面");
  AppendPopup(bar, Popup(kMarket), "大盘分析");
  std::unique_ptr<CMenu> periods = Popup();
  CBlockPic::AppendPeriodItems(*periods, true);
  AppendPopup(bar, std::move(periods), "分析周期");
  AppendPopup(bar, Popup(kTools), "工具");
  AppendPopup(bar, Popup(kSettings), "设置");
  if (designer) {
    std::unique_ptr<CMenu> design = Popup(kDesign);
    AppendPopup(*design, Popup(kPanelKinds), "窗口类型");
    AppendPopup(bar, std::move(design), "版面设计");
  }
  AppendPopup(bar, Popup(kHoldings), "Arcanix");
  AppendPopup(bar, Popup(kHelp), "帮助");
}

}  // namespace

UINT PageTemplateResource() { return GetAppSettings().sysUser != 0 ? kPageResourcesDesigner : kPageResourcesUser; }

void RegisterPageResources() {
  RegisterMenuResource(kPageResourcesUser, [](CMenu& bar) { BuildMainMenu(bar, false); });
  RegisterMenuResource(kPageResourcesDesigner, [](CMenu& bar) { BuildMainMenu(bar, true); });
  const std::vector<ACCEL> keys = {{FVIRTKEY | FCONTROL, 'A', 33001},
                                   {FVIRTKEY | FCONTROL, 'B', 33004},
                                   {FVIRTKEY | FCONTROL, 'E', 39903},
                                   {FVIRTKEY | FCONTROL, 'R', 44053}};
  RegisterAcceleratorResource(kPageResourcesUser, keys);
  RegisterAcceleratorResource(kPageResourcesDesigner, keys);
  RegisterStringResource(kPageResourcesUser, "\nStock\nStock\nStock Files (*.cht)\n.cht");
}
