#pragma once

#include <string>

// Handing pages and files to the desktop and the browser.

// Opens an http or https address, or a file (path or file: address) of a document type, with
// the desktop's opener. Like the system's shell call, a result above 32 is success; 2 is a file
// that does not exist, 31 an address or file type that is not opened.
int OpenDocument(const std::string& pathOrUrl, int showCommand = 1);
