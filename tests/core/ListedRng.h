#pragma once
// A uniform source for the rules' Play functions that answers the given numbers in turn (0 once they run
// out) and notes every range it was asked for.
#include <cstdint>
#include <deque>
#include <vector>

struct ListedRng {
    std::deque<uint32_t> answers;
    std::vector<uint32_t> asked;
    uint32_t Below(uint32_t n) {
        asked.push_back(n);
        if (answers.empty()) return 0;
        const uint32_t v = answers.front();
        answers.pop_front();
        return v;
    }
};
