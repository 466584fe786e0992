#include "app/probe/ProbeCommands.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include "app/frame/MainFrame.h"
#include "app/probe/StatListProbe.h"

void RunProbeCommands(CMainFrame& frame, const std::string& file) {
  std::ifstream in(file);
  if (!in) return;
  std::string line;
  std::vector<unsigned long> ids;
  bool statList = false;
  while (std::getline(in, line)) {
    if (line == "statlist") {
      statList = true;
      continue;
    }
    try {
      ids.push_back(std::stoul(line));
    } catch (const std::exception&) {
    }
  }
  in.close();
  std::remove(file.c_str());
  for (const unsigned long id : ids) frame.SendMessage(WM_COMMAND, static_cast<WPARAM>(id), 0);
  if (statList) OpenStatListProbe(&frame);
}
