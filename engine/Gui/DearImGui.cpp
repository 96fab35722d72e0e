/*
 * Feeds the engine's screen size, time and mouse into one ImGui context and replays the geometry
 * ImGui builds through SDL. A pass runs from BeginFrame, through the window and widget calls, to
 * EndFrame; Draw then submits the finished draw lists. The frame-level methods make the context
 * current first, while the window and widget calls rely on BeginFrame having done so. Row counters
 * and box depth live for one pass, whereas the font texture is kept until the renderer changes.
 */
#include "engine/Gui/DearImGui.h"

#include <SDL.h>
#include <imgui.h>

#include "engine/Core/Time.h"
#include "engine/Input/Input.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Screen.h"

namespace Engine {

namespace {
ImVec4 ToImGui(const Color& c) { return ImVec4(c.r, c.g, c.b, c.a); }
}

DearImGui::DearImGui() {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // windows keep their place through the component, not a file
    io.LogFilename = nullptr;
    // Lets ImGui split big meshes into commands with their own vertex offset; Draw must then add
    // VtxOffset to the vertex pointer.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    ImGui::StyleColorsDark();
}

DearImGui::~DearImGui() {
    // SDL frees a renderer's textures along with it, so the texture is destroyed only while the
    // renderer that made it is still current.
    if (fontTexture_ && fontOwner_ == Renderer::sdlRenderer() && fontGeneration_ == Renderer::generation())
        SDL_DestroyTexture(fontTexture_);
    ImGui::DestroyContext(context_);
}

void DearImGui::BeginFrame() {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // ImGui requires a positive time step after its first frame, so a zero delta becomes 1/60 s.
    io.DeltaTime = Time::unscaledDeltaTime > 0 ? static_cast<float>(Time::unscaledDeltaTime) : 1.f / 60.f;
    // Engine mouse positions have y up from the bottom; ImGui's go down from the top.
    const Vector2 mouse = Input::mousePosition();
    // With a height of 720, an engine y of 700 becomes 20. -FLT_MAX is ImGui's value for no mouse,
    // so nothing stays hovered.
    io.MousePos = Input::mousePresent() ? ImVec2(mouse.x, io.DisplaySize.y - mouse.y) : ImVec2(-FLT_MAX, -FLT_MAX);
    for (int b = 0; b < 3; ++b) io.MouseDown[b] = Input::GetMouseButton(b);
    io.MouseWheel = Input::mouseScrollDelta().y;
    // NewFrame needs a built font atlas. Asking for the pixels builds it without a renderer;
    // FontTexture fetches them again for the upload.
    if (!io.Fonts->IsBuilt()) {
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    ImGui::NewFrame();
    frameOpen_ = true;
    // Starting from zero keeps a row or box left open in one pass from affecting the next.
    rowItems_.clear();
    boxDepth_ = 0;
}

void DearImGui::EndFrame() {
    if (!frameOpen_) return;
    ImGui::SetCurrentContext(context_);
    ImGui::Render();
    frameOpen_ = false;
    hasFrame_ = true;
}

SDL_Texture* DearImGui::FontTexture(SDL_Renderer* renderer) {
    // The generation is compared as well because a new renderer may be allocated at the old one's
    // address.
    if (fontTexture_ && fontOwner_ == renderer && fontGeneration_ == Renderer::generation()) return fontTexture_;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    fontTexture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!fontTexture_) return nullptr;
    // The pitch is in bytes: four per RGBA pixel.
    SDL_UpdateTexture(fontTexture_, nullptr, pixels, w * 4);
    SDL_SetTextureBlendMode(fontTexture_, SDL_BLENDMODE_BLEND);
    fontOwner_ = renderer;
    fontGeneration_ = Renderer::generation();
    ImGui::GetIO().Fonts->SetTexID(static_cast<ImTextureID>(fontTexture_));
    return fontTexture_;
}

bool DearImGui::HasContent() const {
    if (!hasFrame_) return false;
    ImGui::SetCurrentContext(context_);
    const ImDrawData* data = ImGui::GetDrawData();
    return data && data->Valid && data->TotalVtxCount > 0;
}

void DearImGui::Draw(SDL_Renderer* renderer) {
    if (!renderer || !hasFrame_) return;
    ImGui::SetCurrentContext(context_);
    ImDrawData* data = ImGui::GetDrawData();
    if (!data || !data->Valid) return;
    SDL_Texture* font = FontTexture(renderer);
    // Saved because the loop overwrites the renderer's clip; the flag tells a real rectangle from
    // clipping being off, which is restored by passing null.
    SDL_Rect savedClip;
    const bool hadClip = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
    SDL_RenderGetClipRect(renderer, &savedClip);
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        const ImDrawVert* vertices = list->VtxBuffer.Data;
        const ImDrawIdx* indices = list->IdxBuffer.Data;
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) continue;
            // ClipRect holds two corners, SDL wants a size: (10, 20, 110, 70) becomes x 10, y 20,
            // w 100, h 50.
            const SDL_Rect clip{static_cast<int>(cmd.ClipRect.x), static_cast<int>(cmd.ClipRect.y),
                                static_cast<int>(cmd.ClipRect.z - cmd.ClipRect.x),
                                static_cast<int>(cmd.ClipRect.w - cmd.ClipRect.y)};
            if (clip.w <= 0 || clip.h <= 0) continue;
            SDL_RenderSetClipRect(renderer, &clip);
            const ImDrawVert* v = vertices + cmd.VtxOffset;
            // Commands built before the atlas received its texture id carry a null one, so they
            // fall back to the font.
            SDL_Texture* texture = cmd.TextureId ? static_cast<SDL_Texture*>(cmd.TextureId) : font;
            // Position, colour and uv are interleaved in ImDrawVert, so each pointer starts at its
            // field and steps by the whole vertex. Indices count from VtxOffset, hence the reduced
            // vertex count.
            SDL_RenderGeometryRaw(renderer, texture, &v->pos.x, sizeof(ImDrawVert),
                                  reinterpret_cast<const SDL_Color*>(&v->col), sizeof(ImDrawVert), &v->uv.x,
                                  sizeof(ImDrawVert), list->VtxBuffer.Size - static_cast<int>(cmd.VtxOffset),
                                  indices + cmd.IdxOffset, static_cast<int>(cmd.ElemCount), sizeof(ImDrawIdx));
        }
    }
    SDL_RenderSetClipRect(renderer, hadClip ? &savedClip : nullptr);
}

bool DearImGui::BeginWindow(int id, const std::string& title, Rect& rect) {
    // The caller's rect places the window only the first time; afterwards ImGui's own position and
    // size win and are written back below.
    ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y), ImGuiCond_Once);
    ImGui::SetNextWindowSize(ImVec2(rect.width, rect.height), ImGuiCond_Once);
    // ImGui identifies the window by what follows "###", so "Stats###7" stays the same window when
    // its title changes.
    const std::string label = title + "###" + std::to_string(id);
    const bool open = ImGui::Begin(label.c_str());
    const ImVec2 pos = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    rect = Rect(pos.x, pos.y, size.x, size.y);
    return open;
}

void DearImGui::EndWindow() { ImGui::End(); }

void DearImGui::BeginScrollView(Vector2& scrollPosition) {
    // The caller's vector is kept by address and written in EndScrollView, so it must live until
    // then.
    scroll_ = &scrollPosition;
    ImGui::BeginChild("scroll", ImVec2(0, 0), false);
    ImGui::SetScrollY(scrollPosition.y);
}

void DearImGui::EndScrollView() {
    // Read before EndChild, while the scrolled child is still ImGui's current window.
    if (scroll_) *scroll_ = Vector2(ImGui::GetScrollX(), ImGui::GetScrollY());
    scroll_ = nullptr;
    ImGui::EndChild();
}

void DearImGui::BeginRow() { rowItems_.push_back(0); }

void DearImGui::EndRow() {
    if (!rowItems_.empty()) rowItems_.pop_back();
}

void DearImGui::SameLineInRow() {
    if (rowItems_.empty()) return;
    // The first widget sees 0 and starts the line; the second sees 1 and joins it. Only the
    // innermost open row counts.
    if (rowItems_.back()++ > 0) ImGui::SameLine();
}

void DearImGui::BeginBox() {
    ImGui::PushID(boxDepth_++);
    ImGui::BeginGroup();
    ImGui::Indent(6);
}

void DearImGui::EndBox() {
    ImGui::Unindent(6);
    ImGui::EndGroup();
    // EndGroup makes the whole group the last item, so these corners enclose everything in the
    // box; the border sits 2 units outside them.
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    ImGui::GetWindowDrawList()->AddRect(ImVec2(min.x - 2, min.y - 2), ImVec2(max.x + 2, max.y + 2),
                                        ImGui::GetColorU32(ImGuiCol_Border), 3);
    ImGui::PopID();
    --boxDepth_;
}

void DearImGui::Space(float units) { ImGui::Dummy(ImVec2(0, units)); }

void DearImGui::Label(const std::string& text) {
    SameLineInRow();
    // The "%s" format keeps percent signs in the text from being read as format codes.
    ImGui::TextColored(ToImGui(color_), "%s", text.c_str());
}

bool DearImGui::Button(const std::string& caption, bool enabled) {
    SameLineInRow();
    if (!enabled) ImGui::BeginDisabled();
    const bool clicked = ImGui::Button(caption.c_str());
    if (!enabled) ImGui::EndDisabled();
    return clicked && enabled;
}

bool DearImGui::Toggle(const std::string& caption, bool value) {
    SameLineInRow();
    bool v = value;
    ImGui::Checkbox(caption.c_str(), &v);
    return v;
}

}  // namespace Engine
