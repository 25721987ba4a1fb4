#pragma once
// Bool parameters that drive an object's looks: each parameter may name a child object to show while it
// is true, and the game reads the parameters back. Triggers are bools that reset after one frame.
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

class Animator : public Component {
public:
    COMPONENT(Animator)
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    bool HasParameter(const std::string& name) const { return bools_.count(name) > 0; }
    // Show the child with this name while the parameter is true (hide it while false).
    void BindChild(const std::string& parameter, const std::string& childName);
    float speed = 1.0f;
    Event<std::string, bool> onParameterChanged;

    void Update() override;

    Animator() = default;
    Animator(const Animator& o) : Component(o), speed(o.speed), bools_(o.bools_), bindings_(o.bindings_) {}

private:
    void Apply(const std::string& name);
    std::map<std::string, bool> bools_;
    std::map<std::string, std::string> bindings_;
    std::map<std::string, long long> triggers_;
};
