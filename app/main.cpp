// The terminal host: reads the options, makes the game, hands it to the host.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iostream>

#include "app/host.h"
#include "app/options.h"
#include "platform/desktop_url_opener.h"
#include "platform/sqlite_preferences.h"
#include "platform/text.h"
#include "scene/game.h"

int main(int argc, char** argv) {
    using namespace mansion;
    Options opt;
    if (auto status = parseOptions(argc, argv, opt, std::cerr)) return *status;
    if (opt.help) {
        std::cout << helpText();
        return 0;
    }

    // The script is opened first, so that a wrong name touches no save file.
    std::ifstream file;
    if (opt.script && *opt.script != "-") {
        file.open(*opt.script, std::ios::binary);
        if (!file) {
            std::cerr << "mansion: " << visible(*opt.script) << ": cannot read the script: " << std::strerror(errno)
                      << "\n";
            return 1;
        }
    }

    // Ignored, so that a save past the limit on file sizes (ulimit -f) fails as one on a full disk
    // does and is reported, rather than the signal killing the game in the middle of it.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        Game game(openStore(opt), Settings::fromEnvironment());
        const bool script = opt.script.has_value();
        // Scripts keep the recording opener: a test run opens nothing.
        if (!script) game.engine().urls = std::make_unique<DesktopUrlOpener>(game.engine().log);
        game.start();
        Host host(game, script ? Host::Mode::Script : Host::Mode::Interactive, std::cout, std::cerr);
        if (!script) return host.runInteractive(STDIN_FILENO);
        return host.runScript(*opt.script == "-" ? std::cin : file);
    } catch (const StoreError& e) {
        std::cerr << "mansion: " << e.what() << "\n";
    } catch (const SceneError& e) {
        std::cerr << "mansion: " << e.what() << "\n";
    }
    return 1;
}
