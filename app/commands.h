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

// No command line is longer, in bytes (the longest name with an index, or a number of seconds,
// with room to spare): a longer line is refused as too long, whole, before its words are read.
constexpr size_t kLongestLine = 1024;

// The words of a command line, split at spaces and tabs.
std::vector<std::string> commandWords(std::string_view line);

// The widest a line of --help and help may be, in columns.
constexpr size_t kHelpWidth = 80;

// `text` wrapped between words into lines of at most `width` columns where it can be, every line
// indented by `indent` blanks.
std::string wrapWords(std::string_view text, size_t width, size_t indent = 0);

// One entry of --help: "  HEAD", then HELP from the help column on, wrapped within kHelpWidth.
std::string helpEntry(std::string_view head, std::string_view help);

// "  tap NAME        tap the object NAME ..." lines for --help.
std::string commandHelp();

}  // namespace mansion
