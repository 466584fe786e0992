#pragma once

#include <string>

// Handing pages and files to the desktop and the browser.

// Opens an http or https address, or a file (path or file: address) of a document type, with
// the desktop's opener. Like the system's shell call, a result above 32 is success; 2 is a file
// that does not exist, 31 an address or file type that is not opened.
int OpenDocument(const std::string& pathOrUrl, int showCommand = 1);

// Opens address?form-data in the browser with the form data sent as the body of a POST request
// (through a temporary page that submits it). False when the text has no "?" inside it, the
// address is not http or https, or no browser was started.
bool OpenUrlWithPost(const std::string& urlWithQuery);
