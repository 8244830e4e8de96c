#pragma once
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/event_log.h"
#include "platform/services.h"

namespace mansion {

// The host's opener: records the URL like the recording opener, then hands it to the desktop's
// `xdg-open` as one argument (no shell), or prints it when there is no such program.
class DesktopUrlOpener final : public UrlOpener {
public:
    // `searchPath` replaces $PATH for finding the program (tests); `out` takes the printed line.
    explicit DesktopUrlOpener(EventLog& log, std::ostream* out = nullptr,
                              std::optional<std::string> searchPath = std::nullopt);
    void open(const std::string& url) override;

    // Full path of an executable `name` in the colon-separated `path`; empty when none.
    static std::string findProgram(const std::string& name, const std::string& path);

private:
    EventLog& log_;
    std::ostream* out_;
    std::optional<std::string> searchPath_;
};

}  // namespace mansion
