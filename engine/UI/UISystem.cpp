#include "engine/UI/UISystem.h"

#include <algorithm>

#include "engine/Core/Application.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Render/Renderer.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/EventSystem.h"

namespace Engine {

namespace {
int g_inputHook = 0, g_eventHook = 0, g_renderHook = 0;

bool Registered(int id) { return id != 0 && Application::HasFrameHook(id); }
}  // namespace

void UISystem::EnsureFrameHooks() {
    // Application::Shutdown drops every hook; re-register after it.
    if (!Registered(g_inputHook)) g_inputHook = Application::AddFrameHook(FramePhase::Input, [] { Input::BeginFrame(); });
    if (!Registered(g_eventHook))
        g_eventHook = Application::AddFrameHook(FramePhase::EventSystem, [] {
            Canvas::ForceUpdateCanvases();
            if (EventSystem* es = EventSystem::current()) es->Process();
        });
    if (!Registered(g_renderHook))
        g_renderHook = Application::AddFrameHook(FramePhase::Render, [] {
            if (Renderer::isOpen()) {
                Canvas::ForceUpdateCanvases();
                Renderer::RenderFrame();
            }
        });
}

}  // namespace Engine
