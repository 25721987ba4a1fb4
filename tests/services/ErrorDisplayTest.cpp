// The developer's error display: hidden until shown, every log line stamped into its text and appended to
// the log file, which is kept under a size with one older file beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../EngineFixture.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "services/ErrorDisplay.h"

namespace fs = std::filesystem;

// Gives each test a display under a fixed clock and a log folder of its own. The folder, the open
// flag and the size limit are static, so they outlive the component and are set and put back
// around each test.
class ErrorDisplayTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ErrorDisplay::logFolder = folder.path().string();
        ErrorDisplay::isOpen = false;
        DateTime::SetNow({2024, 3, 15, 10, 30, 5});
        GameObject* g = GameObject::Create("ErrorDisplay");
        // The display's txtError field is never assigned by the tests. The component gets it by
        // itself, so the text child exists before the component is added.
        GameObject::Create("txtError", g)->AddComponent<Text>();
        display = g->AddComponent<ErrorDisplay>();
        // The first frame lets the component set itself up, after which the first test expects it
        // to be hidden.
        engine().RunFrames(1);
    }
    void TearDown() override {
        EngineTest::TearDown();
        ErrorDisplay::logFolder.clear();
        // Back to 1,048,576 bytes, since one test lowers the limit to 200.
        ErrorDisplay::maxLogBytes = 1 << 20;
        DateTime::UseSystemClock();
    }
    static std::string Read(const fs::path& p) {
        // Binary mode keeps line ends untranslated, so the content can be compared byte for byte
        // with the text in memory. A missing file reads as an empty string.
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    TempFolder folder;
    ErrorDisplay* display = nullptr;
};

TEST_F(ErrorDisplayTest, HiddenItWritesNothingShownItStampsEveryLineIntoTheTextAndTheFile) {
    EXPECT_FALSE(display->gameObject->activeSelf());
    EXPECT_EQ(display->txtError->text, "Error display on");
    Debug::LogError("before it was shown");
    EXPECT_FALSE(fs::exists(ErrorDisplay::LogFile()));

    display->Toggle();
    Debug::LogError("the reel strip would not read");
    Debug::Log("a plain line");
    // Errors and plain lines are both stamped from the fixed clock. The error logged while hidden
    // must not turn up here afterwards.
    EXPECT_EQ(display->m_logs, "10:30:05  the reel strip would not read\n10:30:05  a plain line\n");
    EXPECT_EQ(display->txtError->text, display->m_logs);
    EXPECT_EQ(Read(ErrorDisplay::LogFile()), display->m_logs);

    display->Toggle();
    Debug::LogError("after it was hidden");
    EXPECT_EQ(Read(ErrorDisplay::LogFile()), display->m_logs);
}

TEST_F(ErrorDisplayTest, ClearingKeepsTheLastThirtyPercent) {
    // Of these 100 characters the first 70 are dropped, which leaves just the b's.
    display->m_logs = std::string(70, 'a') + std::string(30, 'b');
    display->OnBtnClearError();
    EXPECT_EQ(display->m_logs, std::string(30, 'b'));
    EXPECT_EQ(display->txtError->text, display->m_logs);
    display->m_logs = "abc";  // 0.7 x 3 rounds down to two dropped
    display->OnBtnClearError();
    EXPECT_EQ(display->m_logs, "c");
}

TEST_F(ErrorDisplayTest, TheFileIsCutOverToTheOlderOneAtItsSizeAndTheTextKeepsItsNewestPart) {
    ErrorDisplay::maxLogBytes = 200;
    display->Toggle();
    for (int i = 0; i < 30; ++i) Debug::LogError("line " + std::to_string(i));
    // Each line is "10:30:05  line N\n": 17 or 18 bytes.
    EXPECT_LE(fs::file_size(ErrorDisplay::LogFile()), 200u);
    EXPECT_LE(fs::file_size(ErrorDisplay::OldLogFile()), 200u);
    EXPECT_TRUE(Read(ErrorDisplay::LogFile()).ends_with("line 29\n"));
    const std::string both = Read(ErrorDisplay::OldLogFile()) + Read(ErrorDisplay::LogFile());
    EXPECT_NE(both.find("line 20\n"), std::string::npos);

    // Another 28,890 bytes or so. The shown text has its own limit and is cut from the front, so
    // the last line must remain whole.
    for (int i = 0; i < 1000; ++i) Debug::LogError("a long session " + std::to_string(i));
    EXPECT_LE(display->m_logs.size(), ErrorDisplay::kShownBytes);
    EXPECT_TRUE(display->m_logs.ends_with("a long session 999\n"));
}
