// The looks a button draws on its own picture: hover, pressed and disabled, taken back exactly, and a
// colour or scale set by other code meanwhile kept as the button's own.
#include "EngineFixture.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Tween.h"

// Sets up one button of 200 by 100 at (300, 200) with an Image beside it on the same object. The
// tests move the pointer on and off it and read the look, the colour and the scale after a frame.
class ButtonLooksTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* g = GameObject::Create("Button");
        g->size = {200, 100};
        g->localPosition = {300, 200, 0};
        image = g->AddComponent<Image>();
        button = g->AddComponent<Button>();
        // The pointer rests away from the button.
        Input::QueuePointerMove({-400, -300});
        engine().RunFrames(1);
    }
    // Pointer moves are queued, so a frame has to run before the button sees them. The point (300,
    // 200) is the button's own position, and (-400, -300) lies well outside it.
    void Hover(bool on) {
        Input::QueuePointerMove(on ? Vector2{300, 200} : Vector2{-400, -300});
        engine().RunFrames(1);
    }
    // Reads x alone for the scale.
    float Scale() const { return button->gameObject->localScale.x; }
    Image* image = nullptr;
    Button* button = nullptr;
};

TEST_F(ButtonLooksTest, EachStateHasItsLookAndNormalComesBackExactly) {
    struct Case {
        const char* name;
        bool hover, press, disabled;
        Button::Look look;
        float scale;
        Color color;
    };
    // A button on no object, made only to read the default colours and scales, so the table
    // follows when the defaults change.
    const Button defaults;
    const Color pressed = defaults.pressedColor, disabled = defaults.disabledColor;
    // The last case has the pointer on a disabled button: Disabled wins over Hover, and the scale
    // stays at 1.
    const Case cases[] = {
        {"normal", false, false, false, Button::Look::Normal, 1, Color::white()},
        {"hover", true, false, false, Button::Look::Hover, defaults.hoverScale, Color::white()},
        {"pressed", true, true, false, Button::Look::Pressed, defaults.pressedScale, pressed},
        {"disabled", false, false, true, Button::Look::Disabled, 1, disabled},
        {"disabled under the pointer", true, false, true, Button::Look::Disabled, 1, disabled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button->interactable = !c.disabled;
        Hover(c.hover);
        if (c.press) button->PointerDown();
        engine().RunFrames(1);
        EXPECT_EQ(button->look(), c.look);
        EXPECT_FLOAT_EQ(Scale(), c.scale);
        EXPECT_EQ(image->color, c.color);
        // Press, disabling and hover are undone here, so each case starts from Normal. The checks
        // below show that colour and scale come back exactly, with no drift from case to case.
        if (c.press) button->PointerUp(false);
        button->interactable = true;
        Hover(false);
        EXPECT_EQ(button->look(), Button::Look::Normal);
        EXPECT_FLOAT_EQ(Scale(), 1);
        EXPECT_EQ(image->color, Color::white());
    }
}

// This press goes through the input queue, not by a direct call of PointerDown, so finding the
// button under the pointer is tested too. Press and release on the same spot make one click.
TEST_F(ButtonLooksTest, ARealPressThroughThePointerShowsPressedUntilTheRelease) {
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    Input::QueuePointerDown({300, 200});
    engine().RunFrames(1);
    EXPECT_EQ(button->look(), Button::Look::Pressed);
    Input::QueuePointerUp({300, 200});
    engine().RunFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->look(), Button::Look::Hover);  // the pointer still rests on it
}

TEST_F(ButtonLooksTest, AFadeOrAScaleSetMeanwhileIsKeptWhenTheLookEnds) {
    button->interactable = false;
    engine().RunFrames(1);
    // Its owner fades it out and shrinks it while it is off.
    image->color.a = 0.25f;
    // Both values are set while the disabled look is on. The button has to take them as its new
    // own values and not write the old ones back later.
    button->gameObject->localScale = Vector3::one() * 0.5f;
    engine().RunFrames(1);
    // The look is laid over the owner's value by multiplying: the alpha shown is 0.25 times that
    // of the disabled colour.
    EXPECT_FLOAT_EQ(image->color.a, 0.25f * button->disabledColor.a);
    button->interactable = true;
    engine().RunFrames(1);
    EXPECT_EQ(image->color, Color(1, 1, 1, 0.25f));
    EXPECT_FLOAT_EQ(Scale(), 0.5f);
    // A tween on the scale while the pointer rests on it ends where the tween meant, the hover on top.
    Hover(true);
    // The tween takes 0.2 seconds and the run 0.5, so it has ended before the check. The scale is
    // then 1.0 times the hover scale, and exactly 1.0 once the pointer leaves.
    DOScale(button->gameObject, 1.0f, 0.2f);
    engine().RunFor(0.5f);
    EXPECT_FLOAT_EQ(Scale(), button->hoverScale);
    Hover(false);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

// The grey is set before the button is switched off. The look still becomes Disabled, but the
// disabled colour is not laid over the grey, which would darken it a second time.
TEST_F(ButtonLooksTest, AButtonItsOwnerGreysKeepsThatGrey) {
    const Color grey(0.5f, 0.5f, 0.5f, 1);
    image->color = grey;
    button->interactable = false;
    engine().RunFrames(2);
    EXPECT_EQ(button->look(), Button::Look::Disabled);
    EXPECT_EQ(image->color, grey);
}

TEST_F(ButtonLooksTest, HiddenWhileHeldItComesBackNormal) {
    Hover(true);
    button->PointerDown();
    engine().RunFrames(1);
    // No frame runs between hiding and the checks, so hiding itself must take the look back and
    // drop the press.
    button->gameObject->SetActive(false);
    EXPECT_EQ(image->color, Color::white());
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_FALSE(button->isPressed());
}
