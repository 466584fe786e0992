#include "formula/ImportedFormulas.h"

#include "formula/IndLibrary.h"

void LoadImportedFormulas(const std::string& path, CIndLibrary& imported) {
  imported.LoadDaf(path);
  std::lock_guard guard(imported.Lock());
  for (int i = 0; i < imported.m_arrInd.GetSize(); ++i) {
    CStockInd& formula = imported.m_arrInd.GetAt(i);
    if (formula.m_nIndID < kFirstRegisteredNumber) formula.SetIndID(kUserFormulaNumber, "");
  }
}
