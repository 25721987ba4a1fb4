/*
 * Runs the game's shared motions: panels, flying coins, counting numbers, fills, and a piece
 * walking over a board. A method usually sets a starting state, starts tweens and returns at once,
 * and what must follow hangs on OnComplete. CoinMove, CountText and Fill are coroutines instead;
 * they hold a Handle and check it again after a wait, since the object may be gone by then. Awake
 * publishes the instance and OnDestroy withdraws it, while counts_ remembers the running counters
 * so that a new one can replace the old.
 */
#include "services/AnimTool.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/References.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "services/MyExtension.h"
#include "services/AudioManager.h"

namespace {

constexpr const char* kPanelShow = "Sound/Clip/panelShow";
constexpr const char* kAnimCoin = "Sound/Clip/animCoin";
constexpr const char* kLongWild = "Sound/Clip/longWild";
constexpr float kCoinDepth = 100.0f;  // coins fly in front of the canvas

// An object of the loaded scenes by name, hidden ones included (panels wait hidden until they open).
GameObject* FindNamed(const std::string& name) {
    // The active scene is searched before the persistent one, and a root's own name is tested
    // before its descendants. The first match wins, so a name used twice gives the earlier object;
    // roots already marked for destruction are passed over.
    for (Scene* scene : {SceneManager::ActiveScene(), SceneManager::PersistentScene()}) {
        if (!scene) continue;
        for (auto& root : scene->roots()) {
            if (root->destroyPending_) continue;
            if (root->name == name) return root.get();
            if (GameObject* found = root->FindDeep(name)) return found;
        }
    }
    return nullptr;
}

void RunCall(const CallBack& call) {
    if (call) call();
}

// The text form of a counter's value: rounded to a whole number, with group separators.
std::string ToN0(double value) {
    // Just below the largest int64_t, about 9.22e18, so that llround cannot overflow. A value of
    // 1234.6 becomes 1235 before the separators are added.
    constexpr double kMax = 9.2e18;
    return MyExtension::ToStringN0(static_cast<int64_t>(std::llround(std::clamp(value, -kMax, kMax))));
}

// Sway to a random angle after a random pause, again and again: each turn starts the next when it ends,
// so the sway stops as soon as the key's tweens are killed or the key is destroyed.
void SwayForever(Handle<GameObject> key) {
    GameObject* g = key.Get();
    if (!g) return;
    const float pause = Random::PresentationRange(1.0f, 2.0f);
    const float angle = Random::PresentationRange(15.0f, 30.0f);
    const float duration = Random::PresentationRange(0.5f, 1.0f);
    Vector3 euler = g->localEulerAngles;
    // The angle is absolute and not added to the last one, so the key keeps tilting to the same
    // side, between 15 and 30 degrees.
    euler.z = angle;
    DOLocalRotate(g, euler, duration)->SetDelay(pause)->OnComplete([key] { SwayForever(key); });
}

}  // namespace

AnimTool* AnimTool::instance = nullptr;

void AnimTool::Awake() { instance = this; }

void AnimTool::Start() {
    if (mask) mask->gameObject->SetActive(false);
}

void AnimTool::OnDestroy() {
    // If a newer tool has already taken the pointer in its Awake, the end of the older one must
    // not clear it.
    if (instance == this) instance = nullptr;
}

void AnimTool::References(ReferenceVisitor& v) { REFERENCES(v, coinGroup, mask); }

void AnimTool::PlayPanelSound() { AudioManager::Instance()->PlayEffectFromRes(kPanelShow, false); }

// ---- panels -------------------------------------------------------------------------------------

void AnimTool::MoveOpen(GameObject* obj, Vector3 startLocalPos, Vector3 endLocalPos, Ease ease, CallBack call,
                        bool isNeedPlayClip) {
    // Without an object nothing opens and the callback does not run, so a caller must not wait for
    // it. The same holds for ScaleCloseEndCall and ChangeValue.
    if (!obj) return;
    obj->SetActive(true);
    obj->localPosition = startLocalPos;
    DOLocalMove(obj, endLocalPos, 0.3f)->SetEase(ease)->OnComplete([call] { RunCall(call); });
    if (isNeedPlayClip) PlayPanelSound();
}

void AnimTool::MoveWorldOpen(GameObject* obj, Vector3 startWordPos, Vector3 endWordPos, Ease ease, CallBack call,
                             bool isNeedPlayClip) {
    if (!obj) return;
    obj->SetActive(true);
    obj->SetPosition(startWordPos);
    // The object is already visible at its start during the half second of delay; the callback
    // comes 1.5 s after the call.
    DOMove(obj, endWordPos, 1.0f)->SetDelay(0.5f)->SetEase(ease)->OnComplete([call] { RunCall(call); });
    if (isNeedPlayClip) PlayPanelSound();
}

void AnimTool::MoveClose(GameObject* obj, Vector3 endLocalPos, float delayTime) {
    if (!obj) return;
    // Read when the close is asked for and not when the delay ends, so the panel returns to where
    // it stood at the call.
    const Vector3 home = obj->localPosition;
    DOLocalMove(obj, endLocalPos, 0.3f)->SetDelay(delayTime)->SetEase(Ease::InBack)->OnComplete([obj, home] {
        obj->localPosition = home;  // ready to open again from where it stood
        obj->SetActive(false);
    });
}

void AnimTool::ScaleOpen(GameObject* obj, float delayTime, bool isNeedPlayClip) {
    if (!obj) return;
    obj->SetActive(true);
    // Without a delay the panel pops up from 80 % of its size. With one it starts at 0, or it
    // would stand there shrunken until the delay had passed.
    obj->localScale = Vector3::one() * (delayTime != 0 ? 0.0f : 0.8f);
    DOScale(obj, 1.0f, 0.5f)->SetDelay(delayTime)->SetEase(Ease::OutBack);
    if (isNeedPlayClip) PlayPanelSound();
}

void AnimTool::ScaleClose(GameObject* obj, float delayTime) { ScaleCloseEndCall(obj, delayTime, nullptr); }

void AnimTool::ScaleCloseEndCall(GameObject* obj, float delayTime, CallBack EndCall) {
    if (!obj) return;
    DOScale(obj, 0.2f, 0.3f)->SetDelay(delayTime)->SetEase(Ease::InBack)->OnComplete([obj, EndCall] {
        // The scale is restored and the object hidden before EndCall runs. EndCall may therefore
        // open the same object again without this callback hiding it afterwards.
        obj->localScale = Vector3::one();
        obj->SetActive(false);
        RunCall(EndCall);
    });
}

void AnimTool::ScaleShow(GameObject* obj, bool isTrue) {
    if (!obj) return;
    // The backdrop is the panel's first child; it is made the first time and found again after that.
    GameObject* backdrop = obj->GetChild(0);
    // Letter case is ignored and the word may stand anywhere in the name, so "Mask" and "bgMask"
    // both count. Only the first child is looked at: if another child is put in front of the
    // backdrop, the next call makes a second one.
    std::string firstName = backdrop ? backdrop->name : std::string();
    std::transform(firstName.begin(), firstName.end(), firstName.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (!backdrop || firstName.find("mask") == std::string::npos) {
        backdrop = GameObject::Create("mask", obj);
        backdrop->SetAsFirstSibling();
        backdrop->size = {1280, 960};
        backdrop->localScale = Vector3::one();
        backdrop->localPosition = Vector3::zero();
    }
    Image* shade = backdrop->GetOrAddComponent<Image>();
    if (isTrue) {
        ScaleOpen(obj, 0, true);
        // A fade still running is finished before the colour is reset. In the other order its jump
        // to the end would overwrite the clear start.
        DOTween::Complete(shade);
        shade->color = Color(0, 0, 0, 0);
        DOColor(shade, Color(0, 0, 0, 0.75f), 0.5f)->SetDelay(0.1f);
    } else {
        ScaleClose(obj, 0);
        DOTween::Complete(shade);
        // The fade takes 0.3 s, as ScaleClose does, so the shade is gone just when the panel is
        // hidden.
        DOFade(shade, 0, 0.3f);
    }
}

void AnimTool::ShowMask(bool isTrue, GameObject*) {
    ERR_FAIL_NULL(mask);
    GameObject* m = mask->gameObject;
    if (isTrue) {
        m->SetActive(true);
        m->SetParent(gameObject);
        // As the first child the mask lies behind whatever else hangs on the toolkit, such as the
        // coins when no store panel is found.
        m->SetAsFirstSibling();
        m->localPosition = Vector3::zero();
        DOTween::Complete(mask);
        DOFade(mask, 0.8f, 0.5f);
    } else {
        DOFade(mask, 0, 0.2f)->OnComplete([m] { m->SetActive(false); });
    }
}

void AnimTool::InitObjTransform(GameObject* obj) {
    if (!obj) return;
    obj->localPosition = Vector3::zero();
    obj->SetActive(false);
}

void AnimTool::DelaySetUnVisible(GameObject* obj, float time) {
    if (!obj) return;
    // The object may be destroyed before the time is up; the handle then gives null and nothing is
    // hidden.
    Handle<GameObject> target(obj);
    Invoke("DelaySetUnVisible", time, [target] {
        if (GameObject* g = target.Get()) g->SetActive(false);
    });
}

GameObject* AnimTool::CreateAnim(const GameObject* objAnim, GameObject* parent, Vector3 pos, bool isLocal, float delayDestroy) {
    ERR_FAIL_NULL_V(objAnim, nullptr);
    // The parent is chosen in three steps: the one given, else the message panel by name, else the
    // toolkit itself, so the copy has a parent in each case.
    if (!parent) parent = FindNamed(kMessagePanelName);
    if (!parent) parent = gameObject;
    GameObject* copy = GameObject::Instantiate(objAnim, parent);
    if (isLocal)
        copy->localPosition = pos;
    else
        copy->SetPosition(pos);
    // The destruction is scheduled at once, so the caller must not use the returned pointer after
    // delayDestroy seconds.
    Object::Destroy(copy, delayDestroy);
    return copy;
}

// ---- coins --------------------------------------------------------------------------------------

void AnimTool::CoinCollect(Vector3 startPos, Vector3 endPos, int coinCount, CallBack call, float randDis, SpritePtr spr) {
    // An end position of zero means "fly to the coin box". If no box is found the coins go to the
    // origin.
    if (endPos == Vector3::zero())
        if (GameObject* box = FindNamed(kCoinBoxName)) endPos = box->position();
    const Vector3 target(endPos.x, endPos.y, kCoinDepth);

    GameObject* group = nullptr;
    if (coinGroup) {
        GameObject* store = FindNamed(kStorePanelName);
        GameObject* canvas = store && store->parent() ? store->parent() : gameObject;
        group = GameObject::Instantiate(coinGroup, canvas);
        group->SetActive(true);
        group->localScale = Vector3::one();
        group->localPosition = Vector3::zero();
        for (int i = 0; i < group->childCount(); ++i) {
            GameObject* coin = group->GetChild(i);
            coin->SetActive(false);
            if (spr)
                if (auto* picture = coin->GetComponent<Image>()) picture->SetSprite(spr);
        }
        // The template's children set the upper limit: asked for 30 coins with 10 children, 10
        // fly, and a negative count gives 0. All were hidden above, so the surplus stays out of
        // sight.
        const int flying = std::clamp(coinCount, 0, group->childCount());
        for (int i = 0; i < flying; ++i) {
            GameObject* coin = group->GetChild(i);
            coin->SetActive(true);
            const float a = Random::PresentationRange(-randDis, randDis);
            // The spread is half as high as it is wide: a randDis of 40 scatters the coins by up
            // to 40 sideways and 20 up or down.
            const float b = Random::PresentationRange(-0.5f * randDis, 0.5f * randDis);
            coin->SetPosition({startPos.x + a, startPos.y + b, kCoinDepth});
            coin->localScale = Vector3::one();
            StartCoroutine(CoinMove(Handle<GameObject>(coin), target));
        }
    } else {
        // A missing template costs only the picture: the sound still plays and the callback still
        // comes after 2 s.
        Debug::LogError("AnimTool -> CoinCollect has no coin template");
    }
    AudioManager::Instance()->PlayEffectFromRes(kAnimCoin, false);

    // The reward is handed over after 2 s whatever the coins are doing: a tween of the toolkit to its own
    // scale measures the time.
    Handle<GameObject> copy(group);
    DOScale(gameObject, gameObject->localScale, 2.0f)->OnComplete([call, copy] {
        RunCall(call);
        if (GameObject* g = copy.Get()) Object::Destroy(g);
    });
    // The coins go at 2 s even if that tween is cut short (its owner destroyed or its tweens killed).
    if (group) Object::Destroy(group, 2.0f);
}

Routine AnimTool::CoinMove(Handle<GameObject> coin, Vector3 endPos) {
    GameObject* c = coin.Get();
    if (!c) co_return;
    DOShakeScale(c, Random::PresentationRange(0.1f, 0.8f), 0.8f, 10, 90, true);
    // The coins leave one after another, in their order in the group.
    co_await WaitSeconds(0.1f * float(c->GetSiblingIndex()));
    if (!(c = coin.Get())) co_return;

    // Free flight: F frames for the whole distance (5 frames per world unit), of which the coin flies 70 %
    // by hand, leaving above or below the straight line and turning towards the aim every 5 frames.
    const Vector3 start = c->position();
    const float distance = Vector3::Distance(start, endPos);
    // 60 / 12 makes 5 frames a unit: ten world units give 50 frames, of which the loop below flies
    // about 35.
    const float frames = distance / kWorldUnit * 60.0f / 12.0f;
    // A coin that already stands on its target has distance 0; skipping the flight avoids a
    // division by zero in the speed.
    if (frames > 0) {
        const float speed = distance / frames * Random::PresentationRange(0.9f, 1.1f);
        const Vector3 aim = (endPos - start).Normalized();
        const float side = Random::PresentationRange(0, 2) == 0 ? 1.0f : -1.0f;
        Vector3 heading = (aim + Vector3(0, side, 0)).Normalized();
        for (int i = 0; float(i) < 0.7f * frames; ++i) {
            // The sum of two unit vectors halves the angle between them. With a level aim the
            // heading starts 45 degrees off, turns to 22.5 at once, and to 11.25 five frames
            // later.
            if (i % 5 == 0) heading = (heading + aim).Normalized();
            c->SetPosition(c->position() + heading * speed);
            co_await WaitFrames(1);
            if (!(c = coin.Get())) co_return;
        }
    }
    // Then a short glide onto the counter.
    DOMove(c, endPos, 0.4f)->SetEase(Ease::InSine)->OnComplete([coin] {
        // Here the coin is only hidden; it is destroyed with its group by CoinCollect, 2 s after
        // the start. Over ten world units at 60 frames a second, the coin with index 5 leaves at
        // 0.5 s and lands at about 1.5 s, in time.
        if (GameObject* g = coin.Get()) g->SetActive(false);
    });
}

// ---- numbers ------------------------------------------------------------------------------------

void AnimTool::ChangeValue(Text* text, int64_t endVal, int times, CallBack call) {
    if (!text) return;
    std::string shown;
    for (char ch : text->text)
        if (ch != ',') shown += ch;
    // "WIN 1,000": the first word stays in front of the number, the last word is the number.
    std::vector<std::string> words;
    // Splits at spaces, and an empty piece between two spaces is dropped. "WIN 1,000", its comma
    // already removed, gives "WIN" and "1000", so the prefix becomes "WIN " and the count starts
    // at 1000.
    for (size_t at = 0; at < shown.size();) {
        size_t end = shown.find(' ', at);
        if (end == std::string::npos) end = shown.size();
        if (end > at) words.push_back(shown.substr(at, end - at));
        at = end + 1;
    }
    std::string prefix;
    std::string number = words.empty() ? std::string() : words.back();
    if (words.size() > 1) prefix = words.front() + " ";
    double start = 0;
    if (!number.empty()) {
        auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), start);
        if (error != std::errc() || end != number.data() + number.size()) {
            Debug::LogError("AnimTool -> ChangeValue cannot read a number from \"" + text->text + "\"; counting from 0");
            // The reset is needed because from_chars may have read part of the word: "12x" leaves
            // 12 in start. An empty text counts from 0 as well, but without the error.
            start = 0;
        }
    }

    // One count per text: a new one replaces the one still running there, so the text ends on the newest
    // amount instead of two counts writing over each other.
    std::erase_if(counts_, [this](const RunningCount& r) { return !r.text || !IsRunning(r.routine); });
    // A count stopped here does not reach its end, so its callback does not run; a caller must not
    // rely on the callback of a count that may be replaced.
    for (auto& running : counts_)
        if (running.text.Get() == text) StopCoroutine(running.routine);
    std::erase_if(counts_, [text](const RunningCount& r) { return r.text.Get() == text; });

    const int id = StartCoroutine(CountText(Handle<Text>(text), prefix, start, endVal, times, std::move(call)));
    // With times at 0 or less CountText has no wait and can be over before StartCoroutine returns,
    // so only a count still running is recorded.
    if (id && IsRunning(id)) counts_.push_back({Handle<Text>(text), id});
}

Routine AnimTool::CountText(Handle<Text> text, std::string prefix, double start, int64_t endVal, int times, CallBack call) {
    if (times > 0) {
        // From 0 to 100 in 4 times the step is 25: the text shows 0, 25, 50 and 75, each for
        // singleTime, and then 100 from the line after the loop.
        const double step = (double(endVal) - start) / double(times);
        for (int i = 0; i < times; ++i) {
            // A text destroyed on the way ends the count quietly, without the callback.
            if (!text) co_return;
            text->text = prefix + ToN0(start + step * double(i));
            co_await WaitSeconds(singleTime);
        }
    }
    if (!text) co_return;
    text->text = prefix + MyExtension::ToStringN0(endVal);  // every digit of the end value, not a rounded real
    RunCall(call);
}

void AnimTool::CircleFill(Image* img, float endValue, float time, float startValue, float delayTime) {
    if (!img) return;
    StartCoroutine(Fill(Handle<Image>(img), endValue, time, startValue, delayTime));
}

Routine AnimTool::Fill(Handle<Image> img, float endValue, float time, float startValue, float delayTime) {
    // A start value of -1 means "go on from the present fill".
    if (startValue != -1.0f) img->fillAmount = startValue;
    if (delayTime > 0) co_await WaitSeconds(delayTime);
    if (!img) co_return;
    const float stepsExact = time * 60.0f;
    // A fixed step is taken as a sixtieth of a second: 0.5 s gives 30 steps. A time of zero or
    // less gives none, and the fill jumps straight to its end value.
    const int steps = stepsExact > 0 ? int(std::lround(stepsExact)) : 0;
    if (steps > 0) {
        const float add = (endValue - img->fillAmount) / stepsExact;
        for (int i = 0; i < steps; ++i) {
            co_await WaitFixedStep();
            if (!img) co_return;
            img->fillAmount += add;
        }
    }
    // The step count is rounded while the increment is not: 0.51 s means 31 steps of 1/30.6 each,
    // slightly too far. Setting the end value outright removes that error.
    img->fillAmount = endValue;
}

// ---- moves of particular games ------------------------------------------------------------------

void AnimTool::WildRotate(GameObject* trans) {
    if (!trans) return;
    AudioManager::Instance()->PlayEffectFromRes(kLongWild, false);
    DOScale(trans, 1.2f, 0.3f);
    Vector3 turned = trans->localEulerAngles;
    turned.y += 720;
    // FastBeyond360 is needed for the two full turns; the usual shortest way would see 720 degrees
    // as no turn at all. The turn runs from 0.8 to 1.5 s, between the growth at the start and the
    // shrinking at 2 s.
    DOLocalRotate(trans, turned, 0.7f, RotateMode::FastBeyond360)->SetDelay(0.8f);
    DOScale(trans, 1.0f, 0.1f)->SetDelay(2.0f);
}

void AnimTool::BackgroundFading(const std::vector<Image*>& Nor, const std::vector<Image*>& Free, bool NorToFree) {
    const Color opaque = Color::white();
    const Color clear(1, 1, 1, 0);
    for (Image* image : Nor)
        if (image) DOColor(image, NorToFree ? opaque : clear, 1.0f);
    for (Image* image : Free)
        if (image) DOColor(image, NorToFree ? clear : opaque, 1.0f);
}

void AnimTool::Fading(Image* I, CallBack Call, CallBack EndCall, float extraDelay) {
    if (!I) return;
    I->gameObject->SetActive(true);
    I->color = Color(1, 1, 1, 0);
    Handle<Image> image(I);
    DOColor(I, Color::white(), 1.0f)->OnComplete([image, Call, EndCall, extraDelay] {
        // Call runs when the picture is fully opaque, even if the image has been destroyed. In
        // that case the chain stops here and EndCall does not run.
        RunCall(Call);
        Image* i = image.Get();
        if (!i) return;
        // extraDelay stretches the fade-out and puts no pause before it: 0.5 makes it last 1.5 s.
        DOColor(i, Color(1, 1, 1, 0), 1.0f + extraDelay)->OnComplete([image, EndCall] {
            RunCall(EndCall);
            // The image is looked up again because EndCall, which has just run, may have destroyed
            // it.
            if (Image* j = image.Get()) j->gameObject->SetActive(false);
        });
    });
}

void AnimTool::ReverseCrad(GameObject* Crad, CallBack Call, CallBack EndCall) {
    if (!Crad) return;
    Vector3 edge = Crad->localEulerAngles;
    // The card turns to 90 degrees and back to 0, not on to 180, so the new face does not appear
    // mirrored. The whole turn takes 0.6 s.
    edge.y = 90;
    Handle<GameObject> card(Crad);
    DOLocalRotate(Crad, edge, 0.3f)->OnComplete([card, Call, EndCall] {
        RunCall(Call);  // the face changes while the card stands on its edge
        GameObject* c = card.Get();
        if (!c) return;
        Vector3 flat = c->localEulerAngles;
        flat.y = 0;
        DOLocalRotate(c, flat, 0.3f)->OnComplete([EndCall] { RunCall(EndCall); });
    });
}

void AnimTool::RewardNumFall(GameObject* RewardNum) {
    if (!RewardNum) return;
    // InBack first draws back a little against the direction of the move, so the number hops up
    // before it drops.
    DOLocalMoveY(RewardNum, -960, 1.0f)->SetEase(Ease::InBack);
    DOLocalRotate(RewardNum, {0, 0, float(Random::PresentationRange(0, 60))}, 1.0f)->SetEase(Ease::InBack);
}

void AnimTool::RewardNumMove(GameObject* G, CallBack) {
    if (!G) return;
    DOShakeRotation(G, 0.5f, 30, 20, 90, true);
    Handle<GameObject> number(G);
    DOScale(G, 1.1f, 0.5f)->SetEase(Ease::InBack)->OnComplete([number] {
        // The move starts only when the growth has ended, half a second in, which is also when the
        // shake is over.
        if (GameObject* g = number.Get()) DOLocalMove(g, {-480, 0, 0}, 0.5f);
    });
}

void AnimTool::KeyShaking(GameObject* G) {
    if (G) SwayForever(Handle<GameObject>(G));
}

void AnimTool::KeyMove(GameObject* G, CallBack EndCall) {
    if (!G) return;
    Handle<GameObject> key(G);
    DOScale(G, 1.2f, 1.0f)->SetEase(Ease::InBack)->OnComplete([key, EndCall] {
        GameObject* g = key.Get();
        if (!g) return;
        DOLocalRotate(g, Vector3::zero(), 1.0f);
        // The turn and the move both last 1 s, so hanging EndCall on the move alone is enough; it
        // comes 2 s after the call.
        DOLocalMove(g, {-320, 0, 0}, 1.0f)->OnComplete([EndCall] { RunCall(EndCall); });
    });
}

void AnimTool::LightAnim(GameObject* Light, CallBack LightCall, CallBack EndCall) {
    if (!Light) return;
    Light->localScale = Vector3::zero();
    Handle<GameObject> light(Light);
    DOScale(Light, 1.0f, 0.5f)->OnComplete([light, LightCall, EndCall] {
        // LightCall runs at full size, half a second in, and before the handle is read, because it
        // may destroy the light. If it does, EndCall is left out.
        RunCall(LightCall);
        if (GameObject* g = light.Get()) DOScale(g, 0.0f, 0.5f)->OnComplete([EndCall] { RunCall(EndCall); });
    });
}

void AnimTool::OffLightAnim(GameObject* Light, CallBack EndCall) {
    if (!Light) return;
    Light->localScale = Vector3::zero();
    if (auto* image = Light->GetComponent<Image>()) DOColor(image, Color(0.5f, 0.5f, 0.5f, 0), 1.5f);
    // The growth ends after 0.5 s but the colour fade takes 1.5 s, so EndCall comes a full second
    // before the light has faded out.
    DOScale(Light, 1.0f, 0.5f)->OnComplete([EndCall] { RunCall(EndCall); });
}

void AnimTool::GoStepNumAnim(Text* GoStep, int GoStepNum, CallBack EndCall) {
    if (!GoStep) return;
    // This reaches the tweens of the whole game and not only those of the board, and their
    // completion callbacks run now. The tweens of this method must therefore be started after it.
    DOTween::CompleteAll();  // every move of the board settles before the number shows
    GameObject* g = GoStep->gameObject;
    // The previous showing faded the label to alpha 0, so without this line a second number would
    // stay invisible.
    GoStep->color.a = 1;
    g->localScale = Vector3::zero();
    GoStep->text = std::to_string(GoStepNum);
    Vector3 turned = g->localEulerAngles;
    turned.z += 720;
    DOLocalRotate(g, turned, 0.5f, RotateMode::FastBeyond360);
    Handle<Text> label(GoStep);
    DOScale(g, 1.0f, 1.0f)->OnComplete([label, EndCall] {
        if (Text* t = label.Get()) DOFade(t, 0, 1.0f);
        // EndCall runs as the fade-out begins, 1 s after the start, and does not wait for the
        // number to disappear. It runs even if the label is gone.
        RunCall(EndCall);
    });
}

// ---- board walk ---------------------------------------------------------------------------------

void AnimTool::Walk(const std::vector<GameObject*>& Step, GameObject* Cat, std::vector<Leg> legs, CallBack EndCall) {
    if (!Cat) return;
    // Every leg is checked before the first move, so a bad square leaves the piece where it is
    // instead of stranding it halfway. EndCall does not run then.
    for (const Leg& leg : legs) {
        if (leg.square < 0 || leg.square >= int(Step.size()) || !Step[size_t(leg.square)]) {
            Debug::LogError("AnimTool -> the board has no square " + std::to_string(leg.square) + " (it has " +
                            std::to_string(Step.size()) + ")");
            return;
        }
    }
    struct Plan {
        std::vector<Handle<GameObject>> squares;
        std::vector<Leg> legs;
        Handle<GameObject> piece;
        CallBack end;
    };
    // The tweens go on after Walk has returned, so squares, legs and callbacks live in a shared
    // plan that the step function and the tween callbacks keep alive.
    auto plan = std::make_shared<Plan>();
    for (const Leg& leg : legs) plan->squares.emplace_back(Step[size_t(leg.square)]);
    plan->legs = std::move(legs);
    plan->piece.Reset(Cat);
    plan->end = std::move(EndCall);

    // Each leg starts the next when it ends; the squares are read when their leg starts.
    auto next = std::make_shared<std::function<void(size_t)>>();
    *next = [plan, weak = std::weak_ptr<std::function<void(size_t)>>(next)](size_t index) {
        GameObject* piece = plan->piece.Get();
        if (!piece) return;
        // One past the last leg means the walk is done. An empty list of legs gets here at once,
        // so EndCall runs without any move.
        if (index == plan->legs.size()) {
            RunCall(plan->end);
            return;
        }
        GameObject* square = plan->squares[index].Get();
        // A square destroyed during the walk ends it where the piece stands, without EndCall; a
        // destroyed piece does the same.
        if (!square) return;
        piece->localEulerAngles = {0, 180, 0};
        const Leg& leg = plan->legs[index];
        // The function holds itself only weakly, and the callback of the running tween carries the
        // strong reference to the next leg. If the function captured itself strongly, the cycle
        // would keep the plan alive for ever.
        auto self = weak.lock();
        DOMove(piece, square->position(), leg.duration)->SetEase(leg.ease)->OnComplete([plan, self, index] {
            // The leg's own callback runs on arrival, before the next leg starts.
            RunCall(plan->legs[index].after);
            if (self) (*self)(index + 1);
        });
    };
    (*next)(0);
}

void AnimTool::Step0To2(const std::vector<GameObject*>& Step, GameObject* Cat, CallBack EndCall) {
    Walk(Step, Cat, {{1, stepTime, Ease::Linear, nullptr}, {2, stepTime, Ease::Unset, nullptr}}, std::move(EndCall));
}

void AnimTool::Step12To14(const std::vector<GameObject*>& Step, GameObject* Cat, CallBack EndCall) {
    // The walk passes through square 13 instead of going straight to 14. The last leg has a fixed
    // 1.5 s instead of stepTime, as does the first leg of Step14To16, which leaves that square.
    Walk(Step, Cat, {{13, stepTime, Ease::Linear, nullptr}, {14, 1.5f, Ease::Unset, nullptr}}, std::move(EndCall));
}

void AnimTool::Step14To16(const std::vector<GameObject*>& Step, GameObject* Cat, CallBack EndCall) {
    Walk(Step, Cat, {{15, 1.5f, Ease::Linear, nullptr}, {16, stepTime, Ease::Unset, nullptr}}, std::move(EndCall));
}

void AnimTool::Step26To2(const std::vector<GameObject*>& Step, GameObject* Cat, CallBack EndRoundCall, CallBack EndCall) {
    // Crosses the end of the round: 27, then 0, 1 and 2. EndRoundCall runs on arrival at square 0,
    // with two legs still to go. The board needs at least 28 squares, or Walk refuses the whole
    // path.
    Walk(Step, Cat,
         {{27, stepTime, Ease::Linear, nullptr},
          {0, stepTime, Ease::Unset, std::move(EndRoundCall)},
          {1, stepTime, Ease::Linear, nullptr},
          {2, stepTime, Ease::Unset, nullptr}},
         std::move(EndCall));
}

void AnimTool::NorStep(const std::vector<GameObject*>& Step, GameObject* Cat, int NowPos, CallBack EndCall) {
    // Positions up to 12 lie two squares behind their index on the board: 12 goes to square 14.
    // From 13 on the gap is four, so 13 goes to square 17, and squares 15 and 16 are skipped.
    const int square = NowPos + 2 < 15 ? NowPos + 2 : NowPos + 4;
    Walk(Step, Cat, {{square, stepTime, Ease::OutBack, nullptr}}, std::move(EndCall));
}
