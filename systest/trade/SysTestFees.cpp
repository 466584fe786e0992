/*
 * Keeps one shared fee record, created with its defaults on first use.
 */
#include "systest/trade/SysTestFees.h"

SysTestFees& GetSysTestFees() {
  static SysTestFees fees;
  return fees;
}
