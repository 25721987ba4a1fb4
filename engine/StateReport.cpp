/*
 * Keeps named callbacks in one static map; Capture calls each to build a JSON object, dropping
 * entries whose owner's alive token has expired.
 */
#include "engine/StateReport.h"

#include <map>
#include <memory>

#include "engine/Object.h"

namespace {
struct Entry {
    std::weak_ptr<bool> alive;
    // An empty token also reads as expired, so this flag keeps sections added without an owner
    // from being dropped.
    bool watched = false;
    StateReport::Section section;
};
std::map<std::string, Entry>& Sections() {
    static std::map<std::string, Entry> sections;
    return sections;
}
}  // namespace

void StateReport::Add(const std::string& name, const Object* owner, Section section) {
    Sections()[name] = Entry{owner ? owner->AliveToken() : std::weak_ptr<bool>{}, owner != nullptr, std::move(section)};
}

void StateReport::Remove(const std::string& name) { Sections().erase(name); }

nlohmann::json StateReport::Capture() {
    nlohmann::json out = nlohmann::json::object();
    for (auto it = Sections().begin(); it != Sections().end();) {
        if (it->second.watched && it->second.alive.expired()) {
            it = Sections().erase(it);
            continue;
        }
        out[it->first] = it->second.section();
        ++it;
    }
    return out;
}
