#pragma once
// What a player or a support person can read out of a profile without playing: the money journal and the
// last finished spins, as JSON lines. The profile is only looked at (a game may be playing on it).
#include <ostream>
#include <string>

class ProfileReports {
public:
    // Every journal row, oldest first: seq, time, reason, machine, amount, balance, spin, wallet.
    static bool PrintJournal(const std::string& profile, std::ostream& out, std::string* error);
    // The last finished spins of every machine (ten each), oldest first: machine, bet, win, coinsAfter,
    // free, window, time.
    static bool PrintHistory(const std::string& profile, std::ostream& out, std::string* error);
};
