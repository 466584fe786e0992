#pragma once

// The user boards every installation has: 自选股, 自选股1 to 自选股8, 常用指数 and 重点指数 of
// class 自定义板块; only the missing ones are made.
void CreateDefaultBoards();
