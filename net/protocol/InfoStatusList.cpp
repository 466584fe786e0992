#include "net/protocol/InfoStatusList.h"

namespace {

IInfoStatusList* installedList = nullptr;

}  // namespace

void SetInfoStatusList(IInfoStatusList* list) { installedList = list; }

IInfoStatusList* InfoStatusList() { return installedList; }
