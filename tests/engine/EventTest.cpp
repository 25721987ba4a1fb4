#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Event.h"

TEST(Event, HandlerRemovingItselfOrTheNextOneWhileRaised) {
    Event<int> e;
    std::vector<std::string> calls;
    int self = 0, next = 0;
    self = e.Add([&](int v) {
        calls.push_back("self" + std::to_string(v));
        e.Remove(self);
    });
    e.Add([&](int v) {
        calls.push_back("remover" + std::to_string(v));
        e.Remove(next);
    });
    next = e.Add([&](int v) { calls.push_back("next" + std::to_string(v)); });
    e.Add([&](int v) {
        calls.push_back("last" + std::to_string(v));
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
    e.Add([&] { ++a; }, &ownerA);
    e.Add([&] { ++a; }, &ownerA);
    e.Add([&] { ++b; }, &ownerB);
    e.RemoveOwner(&ownerA);
    e();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(e.Count(), 1);
}
