// What every component type shares: it can be copied from a template, and after an Instantiate none of the
// references it declares still points into the template. The types come from the list COMPONENT keeps, so
// a new component is checked without being named here; the scenes the game builds are walked to make sure
// no component of theirs escapes that list.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "MachineSceneFixture.h"
#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/References.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace {

// Every object of a tree, game objects and components, in a fixed order (an object, its components, then
// its children), so a template and its copy can be walked side by side.
void Collect(GameObject* g, std::vector<Object*>& out) {
    out.push_back(g);
    for (const auto& c : g->components()) out.push_back(c.get());
    for (const auto& child : g->children()) Collect(child.get(), out);
}

// Points each reference at an object of its type in the template, taking the candidates in turn so that
// neighbouring fields point at different objects.
class Filler final : public ReferenceVisitor {
public:
    Filler(const std::vector<Object*>& candidates, std::string owner)
        : candidates_(candidates), owner_(std::move(owner)) {}
    bool GrowsEmptyLists() const override { return true; }
    void Visit(const ReferenceName& name, ReferenceSlot& slot) override {
        for (size_t tried = 0; tried < candidates_.size(); ++tried) {
            Object* candidate = candidates_[next_++ % candidates_.size()];
            if (slot.Set(candidate)) return;
        }
        ADD_FAILURE() << owner_ << "." << name.ToString() << ": no object of its type in the template";
    }

private:
    const std::vector<Object*>& candidates_;
    std::string owner_;
    size_t next_ = 0;
};

struct Reference {
    std::string name;
    Object* target;
};
class Lister final : public ReferenceVisitor {
public:
    void Visit(const ReferenceName& name, ReferenceSlot& slot) override {
        found.push_back({name.ToString(), slot.Get()});
    }
    std::vector<Reference> found;
};
std::vector<Reference> ReferencesOf(Component* c) {
    Lister lister;
    c->References(lister);
    return lister.found;
}

std::string TypeOf(const Component* c) {
    const ComponentTypes::Type* type = ComponentTypes::Find(typeid(*c));
    return type ? type->name : typeid(*c).name();
}

}  // namespace

class EveryComponentTest : public MachineSceneTest {};

TEST_F(EveryComponentTest, EveryTypeIsCopiedWithItsReferencesPointingAtTheCopy) {
    ASSERT_FALSE(ComponentTypes::All().empty());
    // One object per component type under a hidden top, so that neither the template nor its copy wakes.
    auto templ = GameObject::CreateTemplate("EveryComponent");
    templ->SetActive(false);
    for (const ComponentTypes::Type& type : ComponentTypes::All())
        GameObject::Create(type.name, templ.get())->Attach(type.make());
    std::vector<Object*> inTemplate;
    Collect(templ.get(), inTemplate);
    for (Object* o : inTemplate)
        if (auto* c = dynamic_cast<Component*>(o)) {
            Filler filler(inTemplate, TypeOf(c));
            c->References(filler);
        }

    GameObject* copy = GameObject::Instantiate(templ.get());
    ASSERT_NE(copy, nullptr);
    std::vector<Object*> inCopy;
    Collect(copy, inCopy);
    ASSERT_EQ(inCopy.size(), inTemplate.size()) << "a component type was not copied";
    std::map<const Object*, Object*> copyOf;
    for (size_t i = 0; i < inTemplate.size(); ++i) copyOf[inTemplate[i]] = inCopy[i];

    for (size_t i = 0; i < inTemplate.size(); ++i) {
        auto* original = dynamic_cast<Component*>(inTemplate[i]);
        if (!original) continue;
        auto* copied = dynamic_cast<Component*>(inCopy[i]);
        ASSERT_NE(copied, nullptr);
        const std::string type = TypeOf(original);
        EXPECT_EQ(typeid(*copied), typeid(*original)) << type << " is copied as " << TypeOf(copied);
        const std::vector<Reference> before = ReferencesOf(original);
        const std::vector<Reference> after = ReferencesOf(copied);
        ASSERT_EQ(after.size(), before.size()) << type;
        for (size_t r = 0; r < before.size(); ++r) {
            ASSERT_NE(before[r].target, nullptr) << type << "." << before[r].name;
            EXPECT_EQ(after[r].target, copyOf[before[r].target])
                << type << "." << after[r].name << " points into the template after Instantiate";
        }
    }
}

TEST_F(EveryComponentTest, TheGamesScenesBuildWithoutAnErrorFromComponentsOfListedTypes) {
    Application::developerMode = true;  // the developer tools are components too
    RegisterScenes();
    LogCapture log;
    std::set<std::string> unlisted;
    auto check = [&](Scene* scene) {
        if (!scene) return;
        for (const auto& root : scene->roots())
            for (Component* c : root->GetComponentsInChildren<Component>(true))
                if (!ComponentTypes::Find(typeid(*c))) unlisted.insert(typeid(*c).name());
    };
    const std::vector<std::string> scenes = SceneManager::RegisteredNames();
    ASSERT_FALSE(scenes.empty());
    for (const std::string& name : scenes) {
        SCOPED_TRACE(name);
        SceneManager::LoadScene(name);
        engine().RunFrames(2);
        EXPECT_EQ(SceneManager::ActiveSceneName(), name);
        check(SceneManager::ActiveScene());
        check(SceneManager::PersistentScene());
    }
    // A type missing here has no COMPONENT(...) of its own: a copy of it would be of its base class.
    EXPECT_TRUE(unlisted.empty()) << "component types without COMPONENT: " << ::testing::PrintToString(unlisted);
    // Every object a scene must wire is there (a missing one logs an error).
    for (const LogCapture::Line& line : log.Lines()) EXPECT_NE(line.type, LogType::Error) << line.text;
}
