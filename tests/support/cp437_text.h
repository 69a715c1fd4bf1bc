// Code page 437 bytes from UTF-8 text, so that expected bulletin lines can
// be written in tests as they look.
#pragma once

#include <string>
#include <string_view>

namespace tally::testing {

std::string cp437(std::string_view utf8);
std::string fileContents(const std::string& path);

}  // namespace tally::testing
