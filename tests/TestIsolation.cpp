// The whole test program runs in one process (the sanitizer build runs it in a few shards): what one test
// leaves in the game's static hooks must not reach the next. After every test, the hooks that building the
// scenes installs are put back as a fresh program has them.
#include <gtest/gtest.h>

#include "services/GameManager.h"

namespace {
class ResetStaticHooks : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { GameManager::onCreate = nullptr; }
};

const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetStaticHooks);
    return true;
}();
}  // namespace
