#pragma once
// The persistent key-value store: integers and texts are distinct kinds (asking for the other kind gives
// the default). Every set is written through at once.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual int64_t GetInt(const std::string& key, int64_t defaultValue = 0) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
    virtual void SetInt(const std::string& key, int64_t value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Whether the last write reached its storage (false after a disk error).
    virtual bool Healthy() const { return true; }
};

class MemoryKeyValueStore : public KeyValueStore {
public:
    bool HasKey(const std::string& key) const override { return values_.count(key) > 0; }
    int64_t GetInt(const std::string& key, int64_t defaultValue = 0) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, int64_t value) override { values_[key] = value; }
    void SetString(const std::string& key, const std::string& value) override { values_[key] = value; }
    void DeleteKey(const std::string& key) override { values_.erase(key); }
    void DeleteAll() override { values_.clear(); }

private:
    std::map<std::string, std::variant<int64_t, std::string>> values_;
};
