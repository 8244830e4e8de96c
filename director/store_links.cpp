// The two store pages the game opens: its own review page in the store app and the maker's
// developer listing on the store's web site. Names come from the settings, never from the code.
#include "director/game_director.h"

namespace mansion {

std::string GameDirector::percentEncode(std::string_view value) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (char ch : value) {
        auto c = static_cast<unsigned char>(ch);
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

std::string GameDirector::reviewPageUrl() const {
    return "market://details?id=" + percentEncode(engine_.settings.packageName);
}

std::string GameDirector::developerPageUrl() const {
    std::string host = engine_.settings.storeWebHost;
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host + "/store/apps/developer?id=" + percentEncode(engine_.settings.developerAccount);
}

// The opener's outcome is not read: the game goes on at once whether a store took the page or not.
void GameDirector::openReviewPage() { engine_.urls->open(reviewPageUrl()); }

void GameDirector::openDeveloperPage() { engine_.urls->open(developerPageUrl()); }

}  // namespace mansion
