#include "app/probe/ProbeCommands.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include "app/frame/MainFrame.h"

void RunProbeCommands(CMainFrame& frame, const std::string& file) {
  std::ifstream in(file);
  if (!in) return;
  std::string line;
  std::vector<unsigned long> ids;
  std::vector<std::string> codes;
  while (std::getline(in, line)) {
    if (line.rfind("code ", 0) == 0) {
      codes.push_back(line.substr(5));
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
  for (const std::string& code : codes) frame.RunShortcut(1, code);
}
