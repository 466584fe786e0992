#pragma once

#include <string>

// Handing pages and files to the desktop and the browser, and preparing web parameters.

// Opens an http or https address, or a file (path or file: address) of a document type, with
// the desktop's opener. Like the system's shell call, a result above 32 is success; 2 is a file
// that does not exist, 31 an address or file type that is not opened.
int OpenDocument(const std::string& pathOrUrl, int showCommand = 1);

// Opens address?form-data in the browser with the form data sent as the body of a POST request
// (through a temporary page that submits it). False when the text has no "?" inside it, the
// address is not http or https, or no browser was started.
bool OpenUrlWithPost(const std::string& urlWithQuery);

// Blank → "+"; letters, digits and ! ' ( ) * - . ~ kept; every other byte as %xx in lower case.
std::string UrlEncode(const std::string& bytes);

// The MD5 digest of the text's bytes as the coder library writes it (32 lower-case digits).
std::string MD5Hex(const std::string& text);

// UTF-8 to the program's stored code page (GBK); characters without a GBK form become '?'.
std::string Utf8ToAnsiString(const std::string& utf8);
