#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace mansion {

class Host;

// The host's commands, in one table that both runs them and lists them in --help.
struct Command {
    std::string_view name;
    std::string_view usage;  // the arguments, as --help shows them
    std::string_view help;
    size_t minArgs;
    size_t maxArgs;
    bool changesGame;  // interactive mode draws the screen again after it
    void (*run)(Host& host, const std::vector<std::string>& args);
};

const std::vector<Command>& commands();
const Command* findCommand(std::string_view name);

// The words of a command line, split at spaces and tabs.
std::vector<std::string> commandWords(std::string_view line);

// "  tap NAME        tap the object NAME ..." lines for --help.
std::string commandHelp();

}  // namespace mansion
