#include "platform/desktop_url_opener.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <vector>

namespace mansion {

namespace {

// Starts `program url` detached: the intermediate child exits at once and is reaped here, so the
// opener is adopted by init and never left as a zombie; nothing waits for the browser.
bool launchDetached(const std::string& program, const std::string& url) {
    // Everything the children need is made before forking: after fork only exec-safe calls.
    std::vector<char> prog(program.begin(), program.end());
    prog.push_back('\0');
    std::vector<char> arg(url.begin(), url.end());
    arg.push_back('\0');
    char* argv[] = {prog.data(), arg.data(), nullptr};

    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        setsid();
        pid_t grandchild = fork();
        if (grandchild != 0) _exit(grandchild < 0 ? 1 : 0);
        int devnull = ::open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            dup2(devnull, STDIN_FILENO);
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
            if (devnull > STDERR_FILENO) close(devnull);
        }
        execvp(argv[0], argv);
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

DesktopUrlOpener::DesktopUrlOpener(EventLog& log, std::ostream* out, std::optional<std::string> searchPath)
    : log_(log), out_(out ? out : &std::cout), searchPath_(std::move(searchPath)) {}

std::string DesktopUrlOpener::findProgram(const std::string& name, const std::string& path) {
    size_t begin = 0;
    while (begin <= path.size()) {
        size_t end = path.find(':', begin);
        if (end == std::string::npos) end = path.size();
        std::string dir = path.substr(begin, end - begin);
        begin = end + 1;
        // An empty entry would mean the working directory: never run a program found there.
        if (dir.empty()) continue;
        std::string candidate = dir + "/" + name;
        struct stat st {};
        if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

void DesktopUrlOpener::open(const std::string& url) {
    log_.record(EventLog::Kind::Url, url);
    std::string path;
    if (searchPath_) {
        path = *searchPath_;
    } else if (const char* env = std::getenv("PATH")) {
        path = env;
    }
    // A leading '-' would read as an option to the opener: such a URL is only printed.
    std::string program = url.empty() || url.front() == '-' ? std::string() : findProgram("xdg-open", path);
    if (!program.empty() && launchDetached(program, url)) return;
    *out_ << "open this page: " << url << std::endl;
}

}  // namespace mansion
