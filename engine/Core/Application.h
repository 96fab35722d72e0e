#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "engine/Core/Event.h"

namespace Engine {

// Where a frame-loop extension runs inside the frame.
enum class FramePhase {
    Input = 0,         // before everything
    EventSystem = 1,   // pointer dispatch
    AfterLateUpdate = 2,  // tweens and animators
    Render = 3,
    EndOfFrame = 4,    // after destroys and scene loads
};

// The process: frame loop, pause, focus, quit, data folder.
class Application {
public:
    // Runs the before-scene hooks, loads the first scene, runs the after-scene hooks.
    static void Boot(const std::string& firstScene);
    // One frame of the given real duration (seconds).
    static void RunFrame(double unscaledSeconds);
    static bool inFrame();

    static void SetPaused(bool paused);  // OnApplicationPause to every active, enabled component
    static void SetFocused(bool focused);
    static bool isPaused();
    // OnApplicationQuit to every active, enabled component, once; the loop then stops.
    static void Quit();
    static bool quitRequested();
    static bool isQuitting();

    // Destroys every object (disable and destroy hooks run), replaces the world (scenes, load and
    // frame hooks, execution orders, pause and quit state start empty) and resets frame time: a
    // relaunch in tests.
    static void Shutdown();

    static int AddFrameHook(FramePhase phase, std::function<void()> hook);
    static void RemoveFrameHook(int id);
    // Whether the hook is still registered (ids are never reused, also across relaunches).
    static bool HasFrameHook(int id);

    static std::filesystem::path persistentDataPath;
    static inline bool isHeadless = false;
    // No picture of this run is ever made (headless, no screenshot): work whose only result is
    // pixels may be left out. Nothing that decides what the game does may read it.
    static inline bool drawsNothing = false;
    static inline bool internetReachable = true;
    static inline std::string identifier = "com.quillfen.game";
    static inline std::string version = "1.0.0";
};

}  // namespace Engine
