#pragma once

// Registers the Level-2 panels with the panel frame by sub-type: 101 分笔成交, 102 逐笔成交,
// 104 分价表, 106 队列, 115 交易, 121 自动解盘, 122 逐单委托, 129 五档成交,
// 105 盘口, 107 矩阵, 120 筹码, 108 最大撤单, 109 累计撤单, 116 龙虎看盘 and 117 成交统计. Called once
// at start-up.
void RegisterLevel2SubPanels();
