// The process's environment variables, as the run reads them.
#pragma once

#include <map>
#include <string>

namespace tally {

std::map<std::string, std::string> environmentVariables();

}  // namespace tally
