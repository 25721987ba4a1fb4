/*
 * Checks the guards that log an error and leave the function when an object is missing, for null
 * pointers and for handles whose object was destroyed. Captured log lines are compared word for
 * word, so the enclosing function's name and the spelling of the tested expression both matter.
 * The same calls are then repeated with the object present and must log nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace {
struct Panel {
    GameObject* title = nullptr;
    int shown = 0;
    void Show() {
        ERR_FAIL_NULL(title);
        ++shown;
    }
    int Width(int margin) const {
        ERR_FAIL_NULL_V(title, -1);
        return int(title->size.x) + margin;
    }
    void ShowLater() {
        // Inside a lambda the guard returns from the lambda only, while the logged name is still
        // that of the enclosing ShowLater.
        auto later = [this] {
            ERR_FAIL_NULL(title);
            ++shown;
        };
        later();
    }
};
}  // namespace

TEST(Log, AMissingObjectIsNamedWithItsFunctionAndTheFunctionReturns) {
    Debug::SetStdErr(false);
    LogCapture log;
    Panel panel;
    panel.Show();
    // The guard's second argument is what the function returns when the object is missing, here
    // -1.
    EXPECT_EQ(panel.Width(4), -1);
    panel.ShowLater();
    EXPECT_EQ(panel.shown, 0);
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0].type, LogType::Error);
    EXPECT_EQ(log.Lines()[0].text, "{anonymous}::Panel::Show: title is missing");
    EXPECT_EQ(log.Lines()[1].text, "{anonymous}::Panel::Width: title is missing");
    EXPECT_EQ(log.Lines()[2].text, "{anonymous}::Panel::ShowLater: title is missing");

    auto title = GameObject::CreateTemplate("Title");
    title->size = {30, 10};
    panel.title = title.get();
    log.Clear();
    panel.Show();
    // The width is now read from the object: 30 + 4 = 34.
    EXPECT_EQ(panel.Width(4), 34);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(panel.shown, 1);
}

TEST_F(EngineTest, AHandleToADestroyedObjectCountsAsMissing) {
    LogCapture log;
    Handle<GameObject> handle(GameObject::Create("Gone"));
    Object::DestroyImmediate(handle.Get());
    auto use = [&] {
        // The guard accepts a handle as well as a plain pointer, and a handle whose object is gone
        // fails it just as null does.
        ERR_FAIL_NULL_V(handle, false);
        return true;
    };
    EXPECT_FALSE(use());
    EXPECT_TRUE(log.Contains("handle is missing"));
}
