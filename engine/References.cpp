/*
 * Formats reference names, splits the field list that REFERENCES passes as text, and points a
 * copied component's references at the copies found in a CloneMap.
 */
#include "engine/References.h"

#include "engine/Component.h"
#include "engine/GameObject.h"

std::string ReferenceName::ToString() const {
    std::string text(field);
    for (int i : index)
        if (i >= 0) text += "[" + std::to_string(i) + "]";
    return text;
}

std::string_view ReferenceVisitor::NextName(std::string_view names, size_t& pos) {
    size_t end = names.find(',', pos);
    if (end == std::string_view::npos) end = names.size();
    std::string_view name = names.substr(pos, end - pos);
    // Steps past the comma, or stays at the end: for "a, b" pos goes 0, 2, 4, and the space before
    // b is trimmed below.
    pos = end < names.size() ? end + 1 : end;
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return name;
}

void RemapReferences(Component& component, const CloneMap& map) {
    class Remapper final : public ReferenceVisitor {
    public:
        explicit Remapper(const CloneMap& map) : map_(map) {}
        void Visit(const ReferenceName&, ReferenceSlot& slot) override {
            if (Object* copy = map_.Find(slot.Get())) slot.Set(copy);
        }

    private:
        const CloneMap& map_;
    };
    Remapper remapper(map);
    component.References(remapper);
}
