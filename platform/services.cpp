/*
 * Reads the publisher's settings from the environment and answers ad requests by logging them. A
 * caller finds a video utility by its object name, gives it a callback and calls play(). AdSdk
 * copies the settings when it is built, so overrides must be in place before that.
 */
#include "platform/services.h"

#include <cstdlib>

#include "platform/scene_object.h"

namespace mansion {

Settings Settings::fromEnvironment() {
    Settings s;
    auto take = [](const char* var, std::string& into) {
        // A variable set to an empty string counts as unset and leaves the default.
        if (const char* v = std::getenv(var); v != nullptr && *v != '\0') into = v;
    };
    take("MANSION_PACKAGE_NAME", s.packageName);
    take("MANSION_DEVELOPER_ACCOUNT", s.developerAccount);
    take("MANSION_REWARD_APP_ID", s.rewardAppId);
    take("MANSION_INTERSTITIAL_APP_ID", s.interstitialAppId);
    take("MANSION_REWARD_UTILITY", s.rewardUtilityObject);
    take("MANSION_INTERSTITIAL_UTILITY", s.interstitialUtilityObject);
    take("MANSION_AD_UTILITY", s.generalUtilityObject);
    take("MANSION_STORE_WEB_HOST", s.storeWebHost);
    take("MANSION_STORE_NAME", s.storeName);
    return s;
}

void AdUtility::play() {
    log_.record(EventLog::Kind::Ad,
                std::string(kind_ == Kind::RewardVideo ? "reward-video " : "interstitial-video ") + appId_);
    // Runs after the entry is logged, so whatever the callback records comes later in the log.
    if (startPlaying_) startPlaying_(appId_, "started");
}

AdSdk::AdSdk(const Settings& settings, EventLog& log)
    : settings_(settings),
      log_(log),
      reward_(AdUtility::Kind::RewardVideo, settings.rewardAppId, log),
      interstitial_(AdUtility::Kind::InterstitialVideo, settings.interstitialAppId, log) {}

AdUtility* AdSdk::findUtility(const std::string& objectName) {
    // The reward name is tested first and wins if both names are equal.
    if (objectName == settings_.rewardUtilityObject) return &reward_;
    if (objectName == settings_.interstitialUtilityObject) return &interstitial_;
    return nullptr;
}

bool AdSdk::hasGeneralUtility(const std::string& objectName) const {
    return generalPresent_ && objectName == settings_.generalUtilityObject;
}

void AdSdk::showInterstitial(const SceneObject* requester, int adIndex) {
    // A null requester is written as none: with index 2 the text is "interstitial none 2".
    log_.record(EventLog::Kind::Ad, "interstitial " + (requester ? requester->name() : std::string("none")) + " " +
                                        std::to_string(adIndex));
}

}  // namespace mansion
