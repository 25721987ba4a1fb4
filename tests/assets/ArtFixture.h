#pragma once
// What the picture tests share: the generators registered and the loader's reports cleared before each test,
// and the folder the contact sheets are written to for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "assets/GeneratedArt.h"
#include "engine/Log.h"
#include "engine/Resources.h"

class ArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetStdErr(false);
        RegisterGeneratedArt();
        Resources::ResetReports();
    }
    void TearDown() override { Debug::SetStdErr(true); }
};

// test-tmp/art (REELWRIGHT_TEST_TMP), or reelwright-test/art in the system's temporary folder; made if missing.
inline std::filesystem::path SheetFolder() {
    const char* tmp = std::getenv("REELWRIGHT_TEST_TMP");
    std::filesystem::path folder =
        (tmp && *tmp) ? std::filesystem::path(tmp) : std::filesystem::temp_directory_path() / "reelwright-test";
    folder /= "art";
    std::filesystem::create_directories(folder);
    return folder;
}
