/*
 * Builds the showcase as one canvas of samples: tinted and filled pictures, text, a polyline,
 * particles, a clip and an animator. The director is attached to the canvas first, but its fields
 * are filled at the very end, once the parts exist; they must be set before its Start reads them.
 * Parts not handed over, such as the gems and the turned star, get no motion from it.
 */
#include "engine/AnimatedPicture.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/ParticleEffect.h"
#include "engine/Polyline.h"
#include "engine/Resources.h"
#include "scenes/SceneArtPaths.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
#include "scenes/ShowcaseDirector.h"

void BuildShowcaseScene() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->AddComponent<Camera>()->backgroundColor = Color::Hex(0x120a24);

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->size = kCanvasSize;
    auto* director = canvas->AddComponent<ShowcaseDirector>();
    // Made first so that everything else draws over it; at 0.55 alpha the camera's dark colour
    // shows through and dims it.
    SceneKit::Picture(canvas, "Background", ArtPath::CasinoBackground, {0, 0}, kCanvasSize)->color = {1, 1, 1, 0.55f};
    SceneKit::Label(canvas, "Heading", "Showcase", {0, 310}, 40, Color::Hex(0xffe9a8));

    // Tint and alpha.
    Image* tinted = SceneKit::Picture(canvas, "TintedGem", ArtPath::Gem, {-520, 180}, {110, 110});
    tinted->color = Color::Hex(0xff6b6b);
    Image* faded = SceneKit::Picture(canvas, "FadedGem", ArtPath::Gem, {-390, 180}, {110, 110});
    faded->color = {1, 1, 1, 0.35f};

    // Fill amounts: a radial timer and a bar.
    Image* radial = SceneKit::Picture(canvas, "Radial", ArtPath::Coin, {-250, 180}, {120, 120});
    radial->type = Image::Type::Filled;
    radial->fillMethod = Image::FillMethod::Radial360;
    radial->fillOrigin = 2;
    // The director's tween runs from the fill found here up to 1 and then restarts, so 0 makes
    // each sweep begin empty.
    radial->fillAmount = 0;
    SceneKit::Plate(canvas, "BarBack", Color::Hex(0x302048), {-390, 80}, {380, 34});
    Image* bar = SceneKit::Plate(canvas, "Bar", Color::Hex(0x4fd16b), {-390, 80}, {380, 34});
    bar->type = Image::Type::Filled;
    // This is the low end of the director's back-and-forth tween: the bar swings between a tenth
    // and full, 38 to 380 units wide, over the equally large BarBack.
    bar->fillAmount = 0.1f;

    // A card that flips about its vertical axis, and one rotated in the screen plane.
    GameObject* card = SceneKit::Picture(canvas, "Card", ArtPath::CardBack, {-80, 150}, {130, 180})->gameObject;
    SceneKit::Picture(canvas, "TurnedStar", ArtPath::Star, {60, 150}, {110, 110})->gameObject->localEulerAngles = {0, 0, 25};

    // Text, with and without an outline, counting up.
    Text* counter = SceneKit::Label(canvas, "Counter", "0", {330, 200}, 54, Color::Hex(0xffd54a));
    SceneKit::Label(canvas, "Plain", "Plain text, no outline", {330, 130}, 26)->outline = false;

    // A payline through five reels.
    GameObject* lineObject = GameObject::Create("Payline", canvas);
    lineObject->localPosition = {0, -60, 0};
    auto* line = lineObject->AddComponent<Polyline>();
    // Five points 280 apart, one for each reel, swinging 40 to either side of zero.
    line->points = {{-560, 40}, {-280, -40}, {0, 40}, {280, -40}, {560, 40}};
    line->color = Color::Hex(0xff3d7f);
    line->lineWidth = 8;

    // Particles.
    GameObject* fountainObject = GameObject::Create("Fountain", canvas);
    fountainObject->localPosition = {420, -220, 0};
    auto* fountain = fountainObject->AddComponent<ParticleEffect>();
    fountain->sprite = Resources::LoadSprite(ArtPath::Coin);
    fountain->loop = true;
    fountain->rate = 25;
    fountain->spread = 50;
    fountain->speed = 380;
    fountain->gravity = -500;
    // At 25 coins a second, a life of 1.4 seconds keeps about 35 in the air. One thrown straight
    // up at 380 against gravity 500 peaks after 0.76 seconds, some 144 units up, and is falling
    // again when it expires.
    fountain->lifetime = 1.4f;
    fountain->startSize = 30;

    // The stand-in for a skeletal animation: a pulsing diamond.
    GameObject* animObject = GameObject::Create("AnimatedDiamond", canvas);
    animObject->localPosition = {-450, -220, 0};
    animObject->size = {120, 120};
    auto* anim = animObject->AddComponent<AnimatedPicture>();
    anim->SetSprite(ArtPath::Diamond);
    anim->raycastTarget = false;
    // The clip is stored under its name before SetAnimation asks for that name.
    anim->clips["pulse"] = {{}, 0.8f, AnimatedPicture::Motion::Pulse, 0.25f};
    anim->SetAnimation("pulse", true);

    // An animator that lights a glow behind a star while its bool is on.
    GameObject* glowHolder = GameObject::Create("GlowHolder", canvas);
    glowHolder->localPosition = {-250, -220, 0};
    // Made before the star so that it lies behind it, and 50 units larger so that a rim shows
    // around it.
    SceneKit::Plate(glowHolder, "Glow", Color(1, 0.9f, 0.3f, 0.5f), {0, 0}, {150, 150});
    SceneKit::Picture(glowHolder, "GlowStar", ArtPath::Star, {0, 0}, {100, 100});
    auto* glow = glowHolder->AddComponent<Animator>();
    // Ties the bool to the child by name: "Glow" must match the plate above, and "On" the bool the
    // director flips every half second.
    glow->BindChild("On", "Glow");

    Button* effects = SceneKit::PushButton(canvas, "btnEffects", ArtPath::ButtonRed, {40, -250}, {300, 90}, "EFFECTS", 34);
    Button* back = SceneKit::PushButton(canvas, "btnBack", ArtPath::ButtonGreen, {-560, 310}, {140, 60}, "BACK", 26);

    director->card = card;
    director->radial = radial;
    director->bar = bar;
    director->line = line;
    director->fountain = fountain;
    director->counter = counter;
    director->glow = glow;
    director->btnEffects = effects;
    director->btnBack = back;
}
