/*
 * Runs one whole session of the game, from the resource check to the exit code. Setup goes in a
 * fixed order (profile and folders, random source and clock, registrations, window and sound, test
 * script) and the first scene is loaded last, when all of that is in place. The loop then hands
 * the engine one time step per frame, and the window is drawn through the onRender callback. The
 * state file, the screenshot and the window size are taken after the loop, while the scenes and
 * the window still exist; only then is everything torn down.
 */
#include "frontend/FrontEnd.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>

#include "assets/GeneratedArt.h"
#include "assets/MotionArt.h"
#include "assets/GeneratedSounds.h"
#include "base/ResourceFolder.h"
#include "engine/Application.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "frontend/DesktopSettings.h"
#include "frontend/GameWindow.h"
#include "frontend/OffscreenCanvas.h"
#include "frontend/SdlAudioBackend.h"
#include "machine/TestTool.h"
#include "lobby/AssetBundleManager.h"
#include "scenes/GameState.h"
#include "services/ErrorDisplay.h"
#include "scenes/Scenes.h"
#include "scenes/ScriptDriver.h"

namespace {
constexpr const char* kFirstScene = "StartScene";
constexpr const char* kFallbackScene = "Reelwright";

// Shown only when no start scene is registered, so a window (and a screenshot) is never blank.
void BuildFallbackScene() {
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    GameObject* background = GameObject::Create("Background");
    background->size = kCanvasSize;
    background->AddComponent<Image>()->SetSprite("Art/Background/Lobby");
    GameObject* title = GameObject::Create("Title");
    title->AddComponent<Image>()->SetSprite("Art/Title/Reelwright", true);
}

// Frames that make up `seconds` of the virtual clock.
long long FramesFor(double seconds) { return (long long)std::ceil(seconds / double(Engine::kFrameTime) - 1e-4); }
}  // namespace

int FrontEnd::Run(const FrontEndOptions& o) {
    // SDL asks for this call in a program that does not start through SDL_main; without it,
    // starting the video can fail on some platforms.
    SDL_SetMainReady();
    // Without its strips no machine can open: better to say where the files were looked for than to start.
    const ResourceFolder::Found& resources = ResourceFolder::OfThisProgram();
    if (!resources.Ok()) {
        std::cerr << "reelwright: " << resources.Problem() << std::endl;
        return 1;
    }
    Engine& engine = Engine::Get();
    engine.Reset();
    Application::developerMode = o.developer;
    const std::string profile = o.profile.empty() ? PlayerPrefs::DefaultPath() : o.profile;
    PlayerPrefs::OpenFile(profile);
    // The profile's folder keeps the machines' content packages and the developer's log file.
    const std::string dataFolder = std::filesystem::absolute(profile).parent_path().string();
    AssetBundleManager::dataFolder = dataFolder;
    ErrorDisplay::logFolder = dataFolder;
    Debug::Log("Resources from " + resources.folder);
    AssetBundleManager::SetServerBaseUrl(o.contentServer);
    // One draw of random_device gives 32 bits, so two are joined into a 64-bit seed. seedGiven
    // decides and not the value, so 0 is a usable seed.
    Random::Seed(o.seedGiven ? o.seed : (uint64_t(std::random_device{}()) << 32 | std::random_device{}()));
    Time::timeScale = o.speed;
    if (o.now) DateTime::StartAt(*o.now);
    for (const std::string& flag : o.force) TestTool::SetFlag(flag);

    RegisterGeneratedArt();
    RegisterMotionArt();
    RegisterGeneratedSounds();
    RegisterScenes();
    if (!SceneManager::IsRegistered(kFirstScene)) {
        Debug::LogError(std::string("No scene named ") + kFirstScene + "; showing the title only");
        SceneManager::Register(kFallbackScene, BuildFallbackScene);
    }

    Application::headless = o.headless;
    std::unique_ptr<GameWindow> window;
    const std::string settingsFile = DesktopSettings::FileBeside(profile);
    DesktopSettings settings;
    if (!o.headless) {
        settings = DesktopSettings::Load(settingsFile);
        window = std::make_unique<GameWindow>();
        // A size asked for on the command line is taken as it is; a remembered one may be from a bigger screen.
        const WindowSize size = o.window.value_or(settings.window.value_or(WindowSize{}));
        if (!window->Open("Reelwright", size, o.fullscreen, !o.window)) {
            // The window's destructor calls SDL, so it has to run before SDL_Quit.
            window.reset();
            engine.Reset();
            SDL_Quit();
            return 1;
        }
        // A missing sound device is no reason to stop: the game goes on without this backend.
        if (auto audio = SdlAudioBackend::Open()) AudioSource::SetBackend(std::move(audio));
        // Holds a reference to the local `window`, so no frame may be rendered once that pointer
        // has been reset.
        engine.onRender = [&window] { window->Present(); };
    }
    const bool limited = o.seconds >= 0 || o.frames >= 0 || o.keepRunning;
    if (o.script) {
        // Also refers to the local `window`, which is why the hook is cleared before Run returns.
        // Without a window, each shot builds a fresh canvas and draws the scenes as they stand.
        ScriptDriver::Screenshot = [&window](const std::string& file) {
            if (window) return window->SaveScreenshot(file);
            OffscreenCanvas canvas;
            if (!canvas.Ready()) return false;
            canvas.Draw();
            return canvas.SaveScreenshot(file);
        };
        // A headless run with nothing else to end it ends with its script.
        ScriptDriver::Start(*o.script, o.headless && !limited);
    }
    if (o.openFirstScene)
        o.openFirstScene();
    else
        SceneManager::LoadScene(SceneManager::IsRegistered(kFirstScene) ? kFirstScene : kFallbackScene);

    // Zero is a real limit: with frames = 0 the loop ends before the first engine frame. When
    // frames and seconds are both given, the one reached first ends the run.
    const long long frameLimit = o.frames >= 0 ? o.frames : -1;
    // Headless time is counted in frames, so 2 seconds are 120 frames however long they take.
    // FramesFor takes off 1e-4 before rounding up, so that a quotient like 120.00001 does not
    // become 121.
    const long long headlessSeconds = o.headless && o.seconds >= 0 ? FramesFor(o.seconds) : -1;
    const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
    const Uint64 started = SDL_GetPerformanceCounter();
    Uint64 previous = started;
    for (long long frame = 0;; ++frame) {
        if (frameLimit >= 0 && frame >= frameLimit) break;
        if (headlessSeconds >= 0 && frame >= headlessSeconds) break;
        if (window) {
            // With a window, the seconds are real time since just before the loop.
            const double elapsed = double(SDL_GetPerformanceCounter() - started) / double(ticksPerSecond);
            if (o.seconds >= 0 && elapsed >= o.seconds) break;
            if (!window->PumpEvents()) break;
        }
        // A headless run keeps this fixed step, which makes its clock independent of the machine's
        // speed.
        float dt = Engine::kFrameTime;
        Uint64 now = SDL_GetPerformanceCounter();
        if (window) {
            // Real time, but never a huge step after a stall (a dragged window, a debugger).
            dt = float(std::clamp(double(now - previous) / double(ticksPerSecond), 0.0, 0.1));
            // On the first frame almost no time has passed since `previous` was set, so it gets a
            // full step instead.
            if (frame == 0) dt = Engine::kFrameTime;
        }
        previous = now;
        engine.Frame(dt);
        if (Application::quitRequested) break;
        if (o.keepRunning && !o.keepRunning()) break;
        // A long headless run would otherwise keep every sound it ever played.
        if (o.headless && frame % 600 == 599)
            if (RecordingAudioBackend* recording = AudioSource::Recording()) recording->Clear();
        if (window) {
            // Sleeps away what is left of the frame: after 5 ms of work about 11.7 ms remain, and
            // SDL_Delay gets 11. A rest of 1 ms or less is not slept.
            const double spent = double(SDL_GetPerformanceCounter() - now) / double(ticksPerSecond);
            const double wait = Engine::kFrameTime - spent;
            if (wait > 0.001) SDL_Delay(Uint32(wait * 1000));
        }
    }

    // Closing the window or reaching a limit gives 0. The steps below change the code to 1 only
    // when it is still 0, so a failing exit code set by the game is kept.
    int code = Application::quitRequested ? Application::exitCode : 0;
    if (!o.stateFile.empty()) {
        std::string error;
        if (!GameState::Write(o.stateFile, &error)) {
            Debug::LogError(error);
            code = code ? code : 1;
        }
    }
    if (!o.screenshot.empty()) {
        bool saved = false;
        if (window) {
            saved = window->SaveScreenshot(o.screenshot);
        } else {
            // No canvas exists during a headless loop, so the final picture is drawn here, once.
            OffscreenCanvas canvas;
            if (canvas.Ready()) {
                canvas.Draw();
                saved = canvas.SaveScreenshot(o.screenshot);
            }
        }
        if (saved) Debug::Log("Screenshot saved to " + o.screenshot);
        else code = code ? code : 1;
    }
    // A size that came from the command line is not saved unless the player then changed it.
    if (window && window->ResizedByPlayer()) {
        settings.window = window->WindowedSize();
        std::string error;
        if (!DesktopSettings::Save(settingsFile, settings, &error)) Debug::LogWarning(error);
    }
    // Objects go first (their last writes reach the profile), then the sound device and the window.
    ScriptDriver::Screenshot = nullptr;
    engine.Reset();
    window.reset();
    SDL_Quit();
    return code;
}
