#pragma once
// A spin is a record before it is a show. When a paid spin (or a free spin of a series) is decided, its bet,
// its window, its decided win and the free-spin series as it stands after it are stored in one record,
// together with the bet's movement; paying the win closes the record. A run that ends in between (the
// player leaves, the window closes, the power goes) leaves the record open, and the next start pays the
// decided win once and keeps the series for its machine to go on with. The last ten finished spins of each
// machine stay for the "Last games" panel and `reelwright --history`.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class KeyValueStore;

struct SpinRecord {
    int64_t id = 0;             // the record's number, also the spin's id in the journal
    std::string machine;        // the machine scene
    std::string time;           // the local clock when it was decided
    int64_t bet = 0;            // coins taken (0 for a free spin)
    int64_t win = 0;            // the decided win
    bool free = false;          // a free spin of a series (or a daily free spin)
    bool daily = false;         // a daily free spin
    std::string window;         // rows top to bottom, as reelwright-math eval reads them
    nlohmann::json series;      // the machine's free-spin series after this spin (null: none)
    bool paid = false;
    int64_t coinsAfter = 0;     // the wallet after the win was paid

    nlohmann::json ToJson() const;
    // None when the text is not a record.
    static std::optional<SpinRecord> FromJson(int64_t id, const std::string& text);
    // The form of `reelwright --history`: machine, bet, win, coinsAfter, free, window, time.
    nlohmann::json HistoryJson() const;
};

class SpinRecords {
public:
    static constexpr const char* kTable = "spins";
    // Rows that could not be read are moved here, never deleted.
    static constexpr const char* kUnreadableTable = "spins-unreadable";
    static constexpr int kKeptPerMachine = 10;

    // Stores a decided spin; answers its id (0 when the profile refused it).
    static int64_t Open(const SpinRecord& record);
    static std::optional<SpinRecord> Find(int64_t id);
    // Closes a record as paid with the wallet after the win; the oldest finished spins of its machine beyond
    // ten go.
    static bool MarkPaid(SpinRecord record, int64_t coinsAfter);
    // Records a run left open, oldest first. A row that cannot be read is kept aside and named in *unreadable.
    static std::vector<SpinRecord> OpenRecords(std::vector<std::string>* unreadable = nullptr);
    // Finished spins, oldest first: of one machine, or of every machine when machine is empty.
    static std::vector<SpinRecord> History(const std::string& machine = "");
    static std::vector<SpinRecord> History(const KeyValueStore& store, const std::string& machine);

    // Where a machine keeps its free-spin series between runs.
    static std::string SeriesKey(const std::string& machine) { return "FreeSpinSeries/" + machine; }
};
