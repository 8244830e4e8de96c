#pragma once
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace mansion {

class PreferenceStore;

struct Options {
    bool help = false;
    bool memory = false;
    std::optional<std::string> script;  // "-" for standard input
    std::optional<std::string> save;
};

// Reads the command line into `opt`; on a mistake says so on `err` and returns the exit status.
std::optional<int> parseOptions(int argc, char** argv, Options& opt, std::ostream& err);

// --help: the options, the commands and how the two modes behave.
std::string helpText();

// $XDG_DATA_HOME/mansion/progress.db, or ~/.local/share/mansion/progress.db; empty when neither
// variable gives a place.
std::string defaultSavePath();

// The store the options ask for. Throws StoreError for a save file that cannot be used.
std::unique_ptr<PreferenceStore> openStore(const Options& opt);

}  // namespace mansion
