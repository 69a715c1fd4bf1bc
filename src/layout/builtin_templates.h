// The templates that ship, built into the program: "overview" and one for
// each kind of list, named as --top names it.
#pragma once

#include <string_view>

namespace tally {

// The built-in template `name` in code page 437, for readCp437Template;
// empty for none.
std::string_view builtinTemplate(std::string_view name);

}  // namespace tally
