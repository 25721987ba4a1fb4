#pragma once
// Sections of the game's state as the test driver reports it (the "state" command, --state): a part of the
// game that has something to tell a script (a reward's step, its countdown, a sale) adds a section under its
// own name while it exists. A section added by a component goes away with it.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

class Object;

class StateReport {
public:
    using Section = std::function<nlohmann::json()>;
    // Replaces a section of the same name.
    static void Add(const std::string& name, const Object* owner, Section section);
    static void Remove(const std::string& name);
    // Every live section by name (those whose owner is gone are dropped).
    static nlohmann::json Capture();
};
