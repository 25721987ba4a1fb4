#pragma once
// The game's state as the test driver reports it: one JSON object with the scene, the machine, the wallets,
// level and experience, the piggy bank, the bet, lines and free spins, the machine's state, the open panels
// and the local clock. Values a scene does not have (no machine open) are null.
#include <string>

#include <nlohmann/json.hpp>

class GameState {
public:
    static nlohmann::json Capture();
    // Writes Capture() to a file; false (with the reason in *error) when it cannot be written.
    static bool Write(const std::string& file, std::string* error = nullptr);
};
