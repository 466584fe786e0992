#pragma once

#include <string>
#include <vector>

// An author of the expert columns and the index of the icon the extended list shows for them.
struct CInfoAuthor {
  std::string name;
  int icon = 0;
};

// The eight authors of the extended information list, in the order an entry's author text is
// matched against them: profile section "InfoAuthors", keys Author1 to Author8, each
// "name,icon" (icon 0-4). A missing or empty key keeps that place's own default.
std::vector<CInfoAuthor> LoadInfoAuthors();
// The table's place of the first author named in the text; -1 when it names none.
int FindInfoAuthor(const std::vector<CInfoAuthor>& authors, const std::string& text);
