#include "services/ErrorDisplay.h"

#include "engine/References.h"

#include <filesystem>
#include <fstream>

#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"

ErrorDisplay* ErrorDisplay::instance = nullptr;

namespace fs = std::filesystem;

void ErrorDisplay::References(ReferenceVisitor& v) { REFERENCES(v, txtError); }

void ErrorDisplay::Awake() {
    instance = this;
    if (!txtError) txtError = gameObject->GetComponentInChildren<Text>(true);
    if (txtError) txtError->text = "Error display on";
}

void ErrorDisplay::Start() {
    gameObject->localPosition = {0, 0, 0};
    // On the desktop it waits, hidden, until the developer shows it.
    if (!isOpen) gameObject->SetActive(false);
}

void ErrorDisplay::OnEnable() {
    if (listening_) return;
    listener_ = Debug::AddListener([this](LogType, const std::string& line) { Append(line); });
    listening_ = true;
}

void ErrorDisplay::OnDisable() {
    if (!listening_) return;
    Debug::RemoveListener(listener_);
    listening_ = false;
}

void ErrorDisplay::OnDestroy() {
    OnDisable();
    if (instance == this) instance = nullptr;
}

void ErrorDisplay::Toggle() {
    isOpen = !gameObject->activeSelf();
    gameObject->SetActive(isOpen);
}

void ErrorDisplay::Append(const std::string& line) {
    const std::string stamped = DateTime::Now().ToString().substr(11) + "  " + line + "\n";
    m_logs += stamped;
    // The display keeps the newest part of the log (the file keeps it all): a long session's text would
    // cost more to draw with every line.
    if (m_logs.size() > kShownBytes) m_logs.erase(0, m_logs.size() - kShownBytes);
    if (txtError) txtError->text = m_logs;
    WriteToFile(stamped);
}

void ErrorDisplay::WriteToFile(const std::string& line) {
    if (logFolder.empty()) return;
    std::error_code ec;
    // Appended, never rewritten; past its size the file becomes the older one and a new one starts.
    if (fs::exists(LogFile(), ec) && int64_t(fs::file_size(LogFile(), ec)) + int64_t(line.size()) > maxLogBytes) {
        fs::rename(LogFile(), OldLogFile(), ec);
        if (ec) fs::remove(LogFile(), ec);
    }
    std::ofstream out(LogFile(), std::ios::app | std::ios::binary);
    out << line;
}

void ErrorDisplay::OnBtnClearError() {
    m_logs.erase(0, size_t(0.7 * double(m_logs.size())));
    if (txtError) txtError->text = m_logs;
}

void ErrorDisplay::OnBtnShowError() {
    if (txtError) txtError->gameObject->SetActive(!txtError->gameObject->activeSelf());
}
