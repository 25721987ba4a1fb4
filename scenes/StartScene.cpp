/*
 * Builds the title scene: first the camera and the lasting services, then a canvas with the
 * artwork and two buttons. TitleScreen, on the canvas, is handed the pieces it works with; the
 * background and tagline stay out of its reach.
 */
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "services/GameManager.h"
#include "profile/DataManager.h"
#include "services/AudioManager.h"
#include "scenes/SceneArtPaths.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
#include "scenes/TitleScreen.h"

void BuildStartScene() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->AddComponent<Camera>();
    // The persistent object starts here and carries the services through every later scene; the profile
    // and the sound switches load as it wakes.
    GameManager::Create();
    // The results are dropped on purpose: these calls are made for what the first access does,
    // after the persistent object exists and before the canvas is built.
    DataManager::Instance();
    AudioManager::Instance();

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->size = kCanvasSize;
    SceneKit::Picture(canvas, "Background", ArtPath::CasinoBackground, {0, 0}, kCanvasSize);
    Image* title = SceneKit::Picture(canvas, "Title", ArtPath::Title, {0, 150});
    Image* coin = SceneKit::Picture(canvas, "Coin", ArtPath::Coin, {-330, -20}, {120, 120});
    Image* diamond = SceneKit::Picture(canvas, "Diamond", ArtPath::Diamond, {330, -20}, {120, 120});
    SceneKit::Label(canvas, "Tagline", "Twelve fairy-tale machines", {0, 40}, 34, Color::Hex(0xffe9a8));
    Button* play = SceneKit::PushButton(canvas, "btnPlay", ArtPath::ButtonGreen, {0, -150}, {320, 110}, "PLAY", 44);

    auto* screen = canvas->AddComponent<TitleScreen>();
    screen->title = title->gameObject;
    screen->coin = coin->gameObject;
    screen->diamond = diamond->gameObject;
    screen->btnPlay = play;
    // Sits below PLAY with a gap of 30: PLAY's lower edge is at -205, this button's upper edge at
    // -235.
    screen->btnShowcase =
        SceneKit::PushButton(canvas, "btnShowcase", ArtPath::ButtonGreen, {0, -270}, {240, 70}, "SHOWCASE", 28);
}
