/*
 * Checks how an event treats its handler list when the list changes under it: handlers that remove
 * themselves or others during a raise, handlers added during a raise, and subscribers that are
 * destroyed. The first two tests use plain handler ids and bare addresses as owners. The rest run
 * inside the engine, where an owner can be a component or a game object, and where immediate and
 * end-of-frame destruction give different results. Handlers append to a list or bump a counter, so
 * the expected values show both who ran and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Button.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Toggle.h"

TEST(Event, HandlerRemovingItselfOrTheNextOneWhileRaised) {
    Event<int> e;
    std::vector<std::string> calls;
    int self = 0, next = 0;
    // The id exists only once Add has returned, so the handler captures the variable by reference
    // and reads it when the event is raised.
    self = e.Add([&](int v) {
        calls.push_back("self" + std::to_string(v));
        e.Remove(self);
    });
    e.Add([&](int v) {
        calls.push_back("remover" + std::to_string(v));
        // The first raise removes the handler before its turn comes, so "next1" is missing from
        // the calls. The second raise passes the same id again, which by then names nothing, and
        // the handlers after it must still run.
        e.Remove(next);
    });
    next = e.Add([&](int v) { calls.push_back("next" + std::to_string(v)); });
    e.Add([&](int v) {
        calls.push_back("last" + std::to_string(v));
        // A handler added during a raise waits for the next one. Raise 1 adds the first, raise 2
        // runs it and adds a second that does not run yet, so "added2" appears exactly once.
        e.Add([&](int w) { calls.push_back("added" + std::to_string(w)); });
    });
    e.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"self1", "remover1", "last1"}));
    calls.clear();
    e.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"remover2", "last2", "added2"}));
}

TEST(Event, RemoveOwnerTakesEveryHandlerOfThatSubscriber) {
    VoidDelegate e;
    int a = 0, b = 0;
    int ownerA = 0, ownerB = 0;
    // The owner here is just the address of a local variable, which serves as a key for removal.
    e.Add([&] { ++a; }, &ownerA);
    e.Add([&] { ++a; }, &ownerA);
    e.Add([&] { ++b; }, &ownerB);
    e.RemoveOwner(&ownerA);
    e();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(e.Count(), 1);
}

// ---- subscriptions of objects die with them -------------------------------------------------------

namespace {
class Listener : public Component {
public:
    COMPONENT(Listener)
    int heard = 0;
};
Listener* NewListener(const std::string& name) { return GameObject::Create(name)->AddComponent<Listener>(); }
}  // namespace

TEST_F(EngineTest, AnOwnerDestroyedWhileTheEventIsRaisedIsNotCalled) {
    Event<> e;
    Listener* killer = NewListener("killer");
    Listener* victim = NewListener("victim");
    std::vector<std::string> calls;
    e.Add(killer, [&] {
        calls.push_back("killer");
        Object::DestroyImmediate(victim->gameObject);  // freed at once: its handler must not run
    });
    e.Add(victim, [&calls, victim] {
        calls.push_back("victim");
        ++victim->heard;
    });
    e.Add(killer, [&] { calls.push_back("after"); });
    e.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"killer", "after"}));
    // Only the victim's entry is gone; both handlers of the killer stay subscribed.
    EXPECT_EQ(e.Count(), 2);
}

TEST_F(EngineTest, OwnersDestroyedBeforeTheRaiseAreDropped) {
    MyDelegate<int> e;
    Listener* withObject = NewListener("withObject");
    Listener* alone = NewListener("alone");
    GameObject* object = GameObject::Create("object");
    Listener* live = NewListener("live");
    std::vector<std::string> calls;
    // Both argument orders watch an object owner.
    e.Add(withObject, [&](int) { calls.push_back("withObject"); });
    e.Add([&](int) { calls.push_back("alone"); }, alone);
    e.Add(object, [&](int) { calls.push_back("object"); });
    e.Add(live, [&](int v) { calls.push_back("live" + std::to_string(v)); });

    // Three ways for an owner to go: its whole game object, the component alone, and a game object
    // that is the owner itself.
    Object::Destroy(withObject->gameObject);
    Object::Destroy(alone);
    Object::Destroy(object);
    e.Raise(1);  // destroyed at the end of the frame: alive until then
    EXPECT_EQ(calls, (std::vector<std::string>{"withObject", "alone", "object", "live1"}));
    engine().RunFrames(1);
    calls.clear();
    // The count drops to 1 with no raise in between, so dead owners are not counted while waiting
    // for a raise to clear them out.
    EXPECT_EQ(e.Count(), 1);
    EXPECT_FALSE(e.HasOwner(alone));
    e.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"live2"}));
}

TEST_F(EngineTest, AHandlerOfAnObjectRemovingItselfIsNotCalledAgain) {
    VoidDelegate e;
    Listener* once = NewListener("once");
    Listener* always = NewListener("always");
    e.Add(once, [&] {
        ++once->heard;
        // The handler drops its own subscription while it is running. The one after it must still
        // be called in the same raise, which is why the other count reaches 2.
        e.RemoveOwner(once);
    });
    e.Add(always, [&] { ++always->heard; });
    e.Raise();
    e.Raise();
    EXPECT_EQ(once->heard, 1);
    EXPECT_EQ(always->heard, 2);
    EXPECT_FALSE(e.HasOwner(once));
}

TEST_F(EngineTest, AnInstantiatedCopyStartsWithNoListeners) {
    auto templ = GameObject::CreateTemplate("Switch");
    templ->AddComponent<Button>();
    Toggle* original = templ->AddComponent<Toggle>();
    int heardByTemplate = 0;
    // This listener belongs to the template's event alone; a copy that carried it along would
    // report its changes to the template's listener.
    original->onValueChanged.Add([&](bool) { ++heardByTemplate; });

    GameObject* copy = GameObject::Instantiate(templ.get());
    Toggle* toggle = copy->GetComponent<Toggle>();
    EXPECT_EQ(toggle->onValueChanged.Count(), 0);
    // The copy's own wiring is its own: a click flips the copy, and the template hears nothing.
    copy->GetComponent<Button>()->Click();
    EXPECT_TRUE(toggle->isOn);
    EXPECT_FALSE(original->isOn);
    EXPECT_EQ(heardByTemplate, 0);
}
