#include "panels/status/StatusNews.h"

namespace {
IStatusNewsSource g_emptySource;
IStatusNewsSource* g_source = &g_emptySource;
}  // namespace

void SetStatusNewsSource(IStatusNewsSource* source) { g_source = source != nullptr ? source : &g_emptySource; }

IStatusNewsSource& StatusNewsSource() { return *g_source; }
