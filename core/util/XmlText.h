#pragma once

#include <tinyxml.h>

#include <string_view>

// Parses XML text from outside (files, replies) into doc; false when TinyXML finds an error.
// TinyXML steps over a UTF-8 lead byte's whole length, also past the end of a cut text: it reads
// a copy that ends in a few zero bytes more, so no byte after the text is read.
bool ParseXmlText(TiXmlDocument& doc, std::string_view text, TiXmlEncoding encoding);
