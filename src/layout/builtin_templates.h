// The templates that ship, built into the program: "overview" and one for
// each kind of list, named as --top names it.
#pragma once

#include <string_view>

namespace tally {

// The UTF-8 text of the built-in template `name`; empty for none.
std::string_view builtinTemplate(std::string_view name);

}  // namespace tally
