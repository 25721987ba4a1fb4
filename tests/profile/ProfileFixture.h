#pragma once
// A fresh engine with the persistent object "GameManager", a fixed local clock and developer mode off.
#include "EngineFixture.h"
#include "engine/Application.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "services/GameManager.h"
#include "profile/DataManager.h"

class ProfileTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Application::developerMode = false;
        DateTime::SetNow(kToday);
        manager = GameManager::Create();
    }
    void TearDown() override {
        EngineTest::TearDown();
        Application::developerMode = false;
        DateTime::UseSystemClock();
    }
    DataManager* Data() { return DataManager::Instance(); }

    static constexpr DateTime kToday{2024, 3, 15, 10, 30, 5};
    GameObject* manager = nullptr;
};
