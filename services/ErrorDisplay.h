#pragma once
// The developer's error display: while it is shown (key F in developer mode) every line of the log goes
// into its text, time first, and into the log file "log.txt" in the profile's folder. The file is appended
// to line by line and kept under a size: when it grows past it, it becomes "log.old.txt" (one older file is
// kept) and a new one starts.
#include <cstdint>
#include <string>

#include "engine/Component.h"

class Text;

class ErrorDisplay : public Component {
public:
    COMPONENT(ErrorDisplay)

    static ErrorDisplay* instance;
    static inline bool isOpen = false;

    Text* txtError = nullptr;
    std::string m_logs;

    // The folder of the log file (the profile's folder; set by the program).
    static inline std::string logFolder;
    static inline int64_t maxLogBytes = 1 << 20;
    // How much of the log the display keeps.
    static constexpr size_t kShownBytes = 8 << 10;
    static std::string LogFile() { return logFolder + "/log.txt"; }
    static std::string OldLogFile() { return logFolder + "/log.old.txt"; }

    // Keeps the last 30 % of the text.
    void OnBtnClearError();
    void OnBtnShowError();
    // Shows or hides the display (the F key).
    void Toggle();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

private:
    void Append(const std::string& line);
    void WriteToFile(const std::string& line);
    int listener_ = 0;
    bool listening_ = false;
};
