/*
 * Installs three frame hooks for input, events and rendering, and keeps their ids in the world's
 * UIState. Repeated calls are harmless, since a hook is added only when its id is zero or no
 * longer registered.
 */
#include "engine/UI/UISystem.h"

#include <algorithm>

#include "engine/Core/Application.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Render/Renderer.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/UIState.h"

namespace Engine {

namespace {
bool Registered(int id) { return id != 0 && Application::HasFrameHook(id); }
}  // namespace

void UISystem::EnsureFrameHooks() {
    // Application::Shutdown drops every hook; re-register after it.
    UIState& ui = UIState::Get();
    if (!Registered(ui.inputHook)) ui.inputHook = Application::AddFrameHook(FramePhase::Input, [] { Input::BeginFrame(); });
    if (!Registered(ui.eventHook))
        ui.eventHook = Application::AddFrameHook(FramePhase::EventSystem, [] {
            // Canvases are brought up to date first, so events are processed against the current
            // layout.
            Canvas::ForceUpdateCanvases();
            if (EventSystem* es = EventSystem::current()) es->Process();
        });
    if (!Registered(ui.renderHook))
        ui.renderHook = Application::AddFrameHook(FramePhase::Render, [] {
            // With no renderer open, this phase skips the canvas update as well as the drawing.
            if (Renderer::isOpen()) {
                Canvas::ForceUpdateCanvases();
                Renderer::RenderFrame();
            }
        });
}

}  // namespace Engine
