#pragma once

#include <string>
#include <string_view>

// One request to quotesim's partner web side, and its reply.
struct CSimHttpRequest {
  std::string method;  // "GET", "POST"
  std::string target;  // "/path?query"
  std::string cookie;  // the Cookie header's value
  std::string body;
};

struct CSimHttpReply {
  int status = 200;
  std::string contentType = "text/html; charset=utf-8";
  std::string headers;  // more header lines, each ending in CR LF
  std::string body;
};

// The value of a parameter of the query after the target's "?" (or of a form body given as
// "?" + body), percent- and plus-decoded; empty when absent.
std::string SimQueryParam(std::string_view target, std::string_view name);
