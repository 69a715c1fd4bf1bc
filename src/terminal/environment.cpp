/*
 * Copies the process environment into a map, splitting each entry at its first '=', so values may
 * contain more.
 */
#include "terminal/environment.h"

#include <unistd.h>

namespace tally {

std::map<std::string, std::string> environmentVariables() {
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string text(*entry);
        std::size_t equals = text.find('=');
        if (equals != std::string::npos) {
            // The first of duplicate names wins.
            variables.emplace(text.substr(0, equals), text.substr(equals + 1));
        }
    }
    return variables;
}

}  // namespace tally
