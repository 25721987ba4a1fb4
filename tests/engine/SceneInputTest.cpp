#include "EngineFixture.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectMask.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

TEST_F(EngineTest, BackgroundLoadHoldsAtNinetyPercentUntilActivation) {
    SceneManager::Register("Lobby", [] { GameObject::Create("LobbyRoot"); });
    SceneManager::SetBackgroundLoadFrames(5);
    std::vector<std::string> changes;
    SceneManager::activeSceneChanged().Add([&](std::string from, std::string to) { changes.push_back(to); });
    auto op = SceneManager::LoadSceneAsync("Lobby");
    op->allowSceneActivation = false;
    engine().RunFrames(2);
    EXPECT_GT(op->progress, 0.0f);
    EXPECT_LT(op->progress, 0.9f);
    engine().RunFrames(30);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(GameObject::Find("LobbyRoot"), nullptr);
    op->allowSceneActivation = true;
    engine().RunFrames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Lobby");
    EXPECT_NE(GameObject::Find("LobbyRoot"), nullptr);
    EXPECT_EQ(changes, (std::vector<std::string>{"Lobby"}));
}

TEST_F(EngineTest, SceneChangeKeepsOnlyTheSurvivingObjects) {
    SceneManager::Register("A", [] { GameObject::Create("FromA"); });
    SceneManager::Register("B", [] { GameObject::Create("FromB"); });
    SceneManager::LoadScene("A");
    engine().RunFrames(1);
    GameObject* keeper = GameObject::Create("GameManager");
    SceneManager::DontDestroyOnLoad(keeper);
    Handle<GameObject> fromA(GameObject::Find("FromA"));
    ASSERT_TRUE(fromA);
    SceneManager::LoadScene("B");
    engine().RunFrames(1);
    EXPECT_FALSE(fromA);
    EXPECT_EQ(GameObject::Find("GameManager"), keeper);
    EXPECT_NE(GameObject::Find("FromB"), nullptr);
}

TEST_F(EngineTest, PressReachesOnlyTheTopmostPicture) {
    auto make = [](const char* name, GameObject* parent, Vector3 pos) {
        GameObject* g = GameObject::Create(name, parent);
        g->AddComponent<Image>();
        g->size = {200, 100};
        g->localPosition = pos;
        return g->AddComponent<Button>();
    };
    Button* below = make("below", nullptr, {0, 0, 0});
    Button* above = make("above", nullptr, {50, 0, 0});
    GameObject* hidden = GameObject::Create("hidden");
    Button* hiddenButton = make("hiddenChild", hidden, {0, 0, 0});
    hidden->SetActive(false);
    int b = 0, a = 0, h = 0;
    below->onClick.Add([&] { ++b; });
    above->onClick.Add([&] { ++a; });
    hiddenButton->onClick.Add([&] { ++h; });

    Input::QueueTap({60, 0});  // both cover it: the later one is drawn on top
    engine().RunFrames(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    Input::QueueTap({-90, 0});  // only the lower one is here
    engine().RunFrames(2);
    EXPECT_EQ(b, 1);
    // A picture that does not catch the pointer lets the press through.
    above->gameObject->GetComponent<Image>()->raycastTarget = false;
    Input::QueueTap({60, 0});
    engine().RunFrames(2);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(h, 0);
    // Released somewhere else: no click.
    Input::QueuePointerDown({-90, 0});
    engine().RunFrames(1);
    Input::QueuePointerUp({400, 300});
    engine().RunFrames(1);
    EXPECT_EQ(b, 2);
}

TEST_F(EngineTest, RotatedAndSquashedObjectsHitWhereTheyAreDrawn) {
    GameObject* g = GameObject::Create("card");
    g->AddComponent<Image>();
    g->size = {100, 20};
    g->localEulerAngles = {0, 0, 90};  // now tall and thin
    EXPECT_NE(Input::HitTest({0, 45}), nullptr);
    EXPECT_EQ(Input::HitTest({45, 0}), nullptr);
    g->localEulerAngles = {0, 80, 0};  // turned away: a sliver
    EXPECT_EQ(Input::HitTest({0, 45}), nullptr);
    EXPECT_NE(Input::HitTest({5, 5}), nullptr);
}

TEST_F(EngineTest, MissingResourceLogsOneLineAndAnswersNone) {
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Resources::LoadSprite("Art/NoSuchPicture"), nullptr);
        EXPECT_FALSE(Resources::LoadText("CardTypeData/NoSuchMode").has_value());
    }
    EXPECT_EQ(log.Count("Resource not found: Art/NoSuchPicture"), 1);
    EXPECT_EQ(log.Count("Resource not found: CardTypeData/NoSuchMode"), 1);
    // A picture that is missing leaves an image without one; drawing and hit tests go on.
    GameObject* g = GameObject::Create("g");
    Image* img = g->AddComponent<Image>();
    img->SetSprite("Art/NoSuchPicture", true);
    engine().RunFrames(2);
    EXPECT_EQ(img->sprite, nullptr);
}

namespace {
class Configured : public Component {
public:
    COMPONENT(Configured)
    int setting = 0;
    int seenInAwake = -1;
    bool foundSibling = false;
    void Awake() override {
        seenInAwake = setting;
        foundSibling = GameObject::Find("BuiltLater") != nullptr;
    }
};
}  // namespace

TEST_F(EngineTest, SceneWakesOnlyAfterItsBuilderHasSetEverything) {
    SceneManager::Register("Built", [] {
        auto* c = GameObject::Create("First")->AddComponent<Configured>();
        EXPECT_FALSE(c->awakeCalled_);
        c->setting = 7;
        GameObject::Create("BuiltLater");
    });
    SceneManager::LoadScene("Built");
    engine().RunFrames(1);
    auto* c = GameObject::Find("First")->GetComponent<Configured>();
    EXPECT_EQ(c->seenInAwake, 7);
    EXPECT_TRUE(c->foundSibling);
}

TEST_F(EngineTest, PressOutsideAMaskNeverReachesWhatItHides) {
    GameObject* window = GameObject::Create("ReelWindow");
    window->size = {200, 200};
    window->AddComponent<RectMask>();
    GameObject* card = GameObject::Create("Card", window);
    card->size = {100, 100};
    card->localPosition = {0, 80, 0};  // scrolled partly out of the window (30..130 against ..100)
    card->AddComponent<Image>();
    EXPECT_NE(Input::HitTest({0, 90}), nullptr);   // the part inside the window
    EXPECT_EQ(Input::HitTest({0, 120}), nullptr);  // the part the window hides

    Resources::RegisterSpriteGenerator("Test/Only/", [](const std::string& path) -> SpritePtr {
        return path == "Test/Only/Known" ? std::make_shared<Sprite>("known", 2, 2) : nullptr;
    });
    EXPECT_TRUE(Resources::Exists("Test/Only/Known"));
    EXPECT_FALSE(Resources::Exists("Test/Only/Unknown"));
}

namespace {
class Mover : public Component {
public:
    COMPONENT(Mover)
    GameObject* target = nullptr;
    GameObject* newParent = nullptr;
    void Awake() override { target->SetParent(newParent); }
};
}  // namespace

TEST_F(EngineTest, ObjectMovedWhileItsSceneWakesStillWakes) {
    SceneManager::Register("Moves", [] {
        GameObject* early = GameObject::Create("Early");
        GameObject* mover = GameObject::Create("Mover");
        GameObject* late = GameObject::Create("Late");
        GameObject* moved = GameObject::Create("Moved", late);
        moved->AddComponent<Configured>()->setting = 3;
        auto* m = mover->AddComponent<Mover>();
        m->target = moved;
        m->newParent = early;  // already woken when the mover wakes
    });
    SceneManager::LoadScene("Moves");
    engine().RunFrames(1);
    GameObject* moved = GameObject::Find("Moved");
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->parent()->name, "Early");
    EXPECT_EQ(moved->GetComponent<Configured>()->seenInAwake, 3);
}

namespace {
// Remembers where the pointer went down, in its Update, as a drag that ignores a moved press does.
class PressWatcher : public Component {
public:
    COMPONENT(PressWatcher)
    void Update() override {
        if (Input::GetMouseButtonDown()) downAt = Input::mousePosition();
    }
    Vector2 downAt{-1000, -1000};
};
}  // namespace

// A quick click brings its press and its release within one frame, as a real mouse may: the press is still
// seen in a frame of its own before the release clicks, so a handler that compares the click with where the
// press began (a lobby entry telling a tap from a drag) sees the press.
TEST_F(EngineTest, AClickWithinOneFrameStillShowsItsPressFirst) {
    GameObject* g = GameObject::Create("button");
    g->AddComponent<Image>();
    g->size = {200, 100};
    auto* watcher = GameObject::Create("watcher")->AddComponent<PressWatcher>();
    Vector2 seenAtClick{-1000, -1000};
    g->AddComponent<Button>()->onClick.Add([&] { seenAtClick = watcher->downAt; });
    engine().RunFrames(1);
    Input::QueuePointerDown({30, 10});
    Input::QueuePointerUp({30, 10});
    engine().RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_EQ(seenAtClick, (Vector2{-1000, -1000}));  // not clicked yet
    engine().RunFrames(1);
    EXPECT_EQ(seenAtClick, (Vector2{30, 10}));
}
