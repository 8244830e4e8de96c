/*
 * Turns the command line into Options, builds the text of --help and opens the store that progress
 * is kept in. main calls parseOptions first and exits with the status it returns, if there is one;
 * then it prints helpText when help was asked for, and otherwise calls openStore after the script
 * has been opened. The option table feeds only the help, while parseOptions compares the names
 * itself, so a new option has to be added in both places and in the usage line.
 */
#include "app/options.h"

#include <cstdlib>
#include <ostream>
#include <string_view>

#include "app/commands.h"
#include "platform/text.h"
#include "platform/preferences.h"
#include "platform/sqlite_preferences.h"

namespace mansion {

namespace {

// One row of the help's option list. An empty arg marks an option that takes no value, and
// helpText then prints the bare name.
struct Option {
    std::string_view name;
    std::string_view arg;
    std::string_view help;
};

// clang-format off
const Option kOptions[] = {
    {"--script", "FILE|-", "run the commands of FILE (-: standard input) on virtual time, without "
                           "waiting, printing only what the commands ask for"},
    {"--save", "PATH", "the save file (default: $XDG_DATA_HOME/mansion/progress.db, or "
                       "~/.local/share/mansion/progress.db when XDG_DATA_HOME is unset)"},
    {"--memory", "", "keep progress in memory only"},
    {"--help", "", "show this help"},
};

// The paragraphs after the commands, each wrapped to the help's width.
const std::string_view kAbout[] = {
    "Playing (no --script): the screen is drawn at the start and after every command that "
    "can change the game: the pictures on shown images (OBJECT: PICTURE), the texts of shown "
    "labels (OBJECT: \"TEXT\"), the seven slots box[0] to box[6], the selection (onitem and "
    "the slot markers boxjo), the objects that take a tap now (tappable:) and the shown "
    "buttons that do not (disabled:). Between commands the real clock runs the game's "
    "delayed calls; what they change is drawn as it happens (+ a line that is new or "
    "changed, - a line that went away), and sounds, clips, URLs and ads are shown as they "
    "happen (* ...). Store pages open with xdg-open, or are printed.",
    "At a terminal the typed line stays whole below the output and is edited in place: the "
    "arrow keys move and walk the history, Tab completes the commands and, after tap, the "
    "names that take a tap now. Ctrl-Z pauses the game and stops it until fg resumes it; "
    "Ctrl-D on an empty line or Ctrl-C leaves.",
    "Scripts (--script): the same commands on virtual time: only wait moves the clock, and "
    "nothing is printed unless a command asks (show, get, look, log, refused taps). URLs are "
    "only recorded. While the app is paused its clock stands still in both modes.",
    "Errors: an unknown command, field or object, a wrong argument, a pause while paused, a "
    "resume while not paused or a line longer than any command, prints one line on standard "
    "error (in a script \"line N: ...\"), quoting at most 32 columns of a word (control "
    "bytes and broken UTF-8 shown as \\xNN), and changes nothing; the run goes on, and a "
    "script with any such line exits with status 2. A save file that is not a readable "
    "progress database is never overwritten: mansion names it, "
    "says why and exits with status 1, as it does for a save another copy of the game has "
    "open, a save in a folder it cannot write to and a malformed scene file.",
    "Environment: MANSION_PACKAGE_NAME, MANSION_DEVELOPER_ACCOUNT, MANSION_STORE_WEB_HOST, "
    "MANSION_STORE_NAME, MANSION_REWARD_APP_ID, MANSION_INTERSTITIAL_APP_ID, "
    "MANSION_REWARD_UTILITY, MANSION_INTERSTITIAL_UTILITY and MANSION_AD_UTILITY replace the "
    "publisher settings; MANSION_SCENE_DIR replaces the folder the scene files are read from.",
};
// clang-format on

}  // namespace

std::string helpText() {
    std::string out =
        "usage: mansion [--script FILE|-] [--save PATH | --memory]\n"
        "\n"
        "Plays the mansion escape game in the terminal.\n"
        "\n"
        "Options:\n";
    for (const Option& o : kOptions)
        out += helpEntry(std::string(o.name) + (o.arg.empty() ? "" : " " + std::string(o.arg)), o.help);
    out += "\n" + wrapWords("Commands (one a line; blank lines and lines starting with # are skipped):", kHelpWidth) +
           "\n";
    out += commandHelp();
    // Each paragraph brings its own blank line in front, which also sets the first one off from
    // the command list.
    for (std::string_view paragraph : kAbout) out += "\n" + wrapWords(paragraph, kHelpWidth) + "\n";
    return out;
}

// An empty result means carry on; a number is the exit status, 2 for a bad command line, with the
// reason already written to err. opt may be partly filled by then. --help doesn't end the loop, so
// a wrong argument after it still fails.
std::optional<int> parseOptions(int argc, char** argv, Options& opt, std::ostream& err) {
    auto fail = [&](const std::string& why) {
        err << "mansion: " << why << " (see mansion --help)\n";
        return std::optional<int>(2);
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        std::optional<std::string> inlineValue;
        if (a.rfind("--", 0) == 0) {
            // Cuts at the first '=' only, so a value may hold more of them: "--save=a=b" becomes
            // "--save" with the value "a=b". "--save=" gives an empty value, which is not the same
            // as none.
            if (size_t eq = a.find('='); eq != std::string::npos) {
                inlineValue = a.substr(eq + 1);
                a.resize(eq);
            }
        }
        auto value = [&](std::optional<std::string>& into) -> bool {
            // An option given twice fails here and gets the same message as one without its value.
            if (into) return false;
            if (inlineValue) {
                into = *inlineValue;
            } else {
                if (i + 1 >= argc) return false;
                // Moving i makes the loop skip the value. The next argument is taken whatever it
                // looks like, which is how a lone "-" reaches --script.
                into = argv[++i];
            }
            return true;
        };
        if (a == "--help" || a == "-h") {
            opt.help = true;
        } else if (a == "--memory" && !inlineValue) {
            opt.memory = true;
        } else if (a == "--script") {
            if (!value(opt.script)) return fail("--script takes one FILE, or - for standard input");
        } else if (a == "--save") {
            // An empty path is turned down here, so in openStore an empty path can only mean that
            // no default was found.
            if (!value(opt.save) || opt.save->empty()) return fail("--save takes one PATH");
        } else {
            // Quotes argv[i] rather than a, which has lost everything from the '=' on.
            // "--memory=x" ends up here as well, because --memory takes no value.
            return fail("unknown argument \"" + excerpt(argv[i]) + "\"");
        }
    }
    // Checked after the loop so that the order of the two options doesn't matter.
    if (opt.memory && opt.save) return fail("--save and --memory exclude each other");
    return std::nullopt;
}

std::string defaultSavePath() {
    // Relative values are ignored, as the base-directory convention asks.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && x[0] == '/') return std::string(x) + "/mansion/progress.db";
    // The first character is tested too, so an empty or relative HOME counts as unset.
    // HOME=/home/u gives /home/u/.local/share/mansion/progress.db. With neither variable usable
    // the result is empty, and openStore turns that into an error.
    if (const char* h = std::getenv("HOME"); h && h[0] == '/')
        return std::string(h) + "/.local/share/mansion/progress.db";
    return {};
}

// Failures leave as StoreError, which main prints before exiting with 1.
std::unique_ptr<PreferenceStore> openStore(const Options& opt) {
    // Decided before any path is worked out, so --memory runs even where neither XDG_DATA_HOME nor
    // HOME is set.
    if (opt.memory) return std::make_unique<MemoryPreferences>();
    std::string path = opt.save ? *opt.save : defaultSavePath();
    if (path.empty())
        throw StoreError("no place for the save file: set XDG_DATA_HOME or HOME, or use --save PATH or --memory");
    return SqlitePreferences::open(path);
}

}  // namespace mansion
