#pragma once
// The rows of the profile's money journal, oldest first, each with its "seq"; with a reason, only those.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/PlayerPrefs.h"
#include "profile/DataManager.h"

inline std::vector<nlohmann::json> JournalRows(const std::string& reason = "") {
    std::vector<nlohmann::json> rows;
    for (const StoredRecord& r : PlayerPrefs::Store().ReadRecords(DataManager::kJournalTable)) {
        nlohmann::json j = nlohmann::json::parse(r.data);
        j["seq"] = r.seq;
        if (reason.empty() || j["reason"] == reason) rows.push_back(std::move(j));
    }
    return rows;
}
