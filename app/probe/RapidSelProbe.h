#pragma once

#include <string>

class CBlockWnd;

// Test and demonstration equipment: a window standing in for the rapid-screening panel. It
// answers its result grid's question for the criteria with one industry board (by name) and the
// A shares of both markets, so that the grid lists and pages what the server's screening gives. A
// probe command ("rapidsel <board name>") opens it.
void OpenRapidSelProbe(const std::string& boardName);
// Its result grid, or null while it is closed.
const CBlockWnd* RapidSelProbeGrid();
