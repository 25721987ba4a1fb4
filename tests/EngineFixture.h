#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"

// Every scene test starts from a fresh engine: no objects, clocks at zero, a store in memory.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetStdErr(false);
        Engine::Get().Reset();
    }
    void TearDown() override { Engine::Get().Reset(); }
    Engine& engine() { return Engine::Get(); }
};

// A folder of its own for a test's files, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        const char* base = std::getenv("REELWRIGHT_TEST_TMP");
        std::filesystem::path root = base && *base ? base : std::filesystem::temp_directory_path();
        path_ = root / ("rw-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    static inline int counter_ = 0;
    std::filesystem::path path_;
};
