#pragma once
#include <cstdint>
#include <map>
#include <string>
namespace mansion {
// Integer key-value store the game saves its progress in. A key never written reads 0.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    virtual int32_t getInt(const std::string& key) const = 0;
    virtual void setInt(const std::string& key, int32_t value) = 0;
    // Makes everything set so far permanent. The host calls it after each event it delivers.
    virtual void flush() {}
    // Slower upkeep after flushes (SQLite folds its log into the file). The host calls it where no
    // tap waits for it: when the game is paused and between taps; a store also does it as it closes.
    virtual void checkpoint() {}
    // True once enough has been flushed since the last checkpoint that one should run soon.
    virtual bool checkpointDue() const { return false; }
};
// Plain in-memory store (tests, --memory).
class MemoryPreferences final : public PreferenceStore {
public:
    int32_t getInt(const std::string& key) const override;
    void setInt(const std::string& key, int32_t value) override;
    const std::map<std::string, int32_t>& values() const { return values_; }
    int writes() const { return writes_; }

private:
    std::map<std::string, int32_t> values_;
    int writes_ = 0;
};
}  // namespace mansion
