#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/event_log.h"

namespace mansion {

class SceneObject;

// Names and identifiers that belong to the publisher, not to the game: kept out of the code.
struct Settings {
    std::string packageName = "com.example.mansion";
    std::string developerAccount = "example-developer";
    std::string rewardAppId = "reward-app-id";
    std::string interstitialAppId = "interstitial-app-id";
    std::string rewardUtilityObject = "RewardVideoUtility";
    std::string interstitialUtilityObject = "InterstitialVideoUtility";
    std::string generalUtilityObject = "AdUtility";
    std::string storeWebHost = "https://play.example.com";
    std::string storeName = "ストア";  // as the alert names the store

    // Overrides from MANSION_* environment variables (MANSION_PACKAGE_NAME, ...).
    static Settings fromEnvironment();
};

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void open(const std::string& url) = 0;
};

// Records the URL only; tests and script runs use it.
class RecordingUrlOpener final : public UrlOpener {
public:
    explicit RecordingUrlOpener(EventLog& log) : log_(log) {}
    void open(const std::string& url) override { log_.record(EventLog::Kind::Url, url); }

private:
    EventLog& log_;
};

enum class Reachability { NotReachable, ViaCarrier, ViaLocalNetwork };

class Network {
public:
    Reachability reachability() const { return reach_; }
    void set(Reachability r) { reach_ = r; }

private:
    Reachability reach_ = Reachability::ViaLocalNetwork;
};

// Stand-in for the advertising network: every request is recorded, nothing is shown.
class AdUtility {
public:
    enum class Kind { RewardVideo, InterstitialVideo };
    using StartPlaying = std::function<void(const std::string&, const std::string&)>;

    AdUtility(Kind kind, std::string appId, EventLog& log) : kind_(kind), appId_(std::move(appId)), log_(log) {}
    Kind kind() const { return kind_; }
    const std::string& appId() const { return appId_; }
    void setStartPlaying(StartPlaying cb) { startPlaying_ = std::move(cb); }
    bool hasStartPlaying() const { return static_cast<bool>(startPlaying_); }
    void initialise() { ++initialisations_; }
    int initialisations() const { return initialisations_; }
    // A video request; the stand-in "starts" it at once, as the network would report.
    void play();

private:
    Kind kind_;
    std::string appId_;
    EventLog& log_;
    StartPlaying startPlaying_;
    int initialisations_ = 0;
};

class AdSdk {
public:
    AdSdk(const Settings& settings, EventLog& log);
    // The utility carried by the scene object of that name, or nullptr.
    AdUtility* findUtility(const std::string& objectName);
    // The general utility that shows interstitial advertisements; false when no object has that name.
    bool hasGeneralUtility(const std::string& objectName) const;
    void showInterstitial(const SceneObject* requester, int adIndex);
    // A scene without the general utility (tests of the missing-object path).
    void removeGeneralUtility() { generalPresent_ = false; }

private:
    Settings settings_;
    EventLog& log_;
    AdUtility reward_;
    AdUtility interstitial_;
    bool generalPresent_ = true;
};

}  // namespace mansion
