#pragma once
#include <cstdint>
#include <vector>

#include "engine/Gui/ImmediateGui.h"

struct ImGuiContext;
struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

// The developer GUI over Dear ImGui: it reads the engine's mouse, builds ImGui's frame during the
// GUI pass and draws the result over the canvases with the SDL renderer.
class DearImGui final : public ImmediateGui {
public:
    DearImGui();
    ~DearImGui() override;
    DearImGui(const DearImGui&) = delete;
    DearImGui& operator=(const DearImGui&) = delete;

    void BeginFrame() override;
    void EndFrame() override;
    // Draws the last finished frame; nothing before the first.
    void Draw(SDL_Renderer* renderer);
    // The last finished frame has anything to draw (a window is shown).
    bool HasContent() const;

    bool BeginWindow(int id, const std::string& title, Rect& rect) override;
    void EndWindow() override;
    void BeginScrollView(Vector2& scrollPosition) override;
    void EndScrollView() override;
    void BeginRow() override;
    void EndRow() override;
    void BeginBox() override;
    void EndBox() override;
    void Space(float units) override;
    void Label(const std::string& text) override;
    bool Button(const std::string& caption, bool enabled = true) override;
    bool Toggle(const std::string& caption, bool value) override;
    Color GetColor() const override { return color_; }
    void SetColor(const Color& color) override { color_ = color; }

private:
    void SameLineInRow();
    SDL_Texture* FontTexture(SDL_Renderer* renderer);

    ImGuiContext* context_ = nullptr;
    bool frameOpen_ = false;
    bool hasFrame_ = false;
    Color color_{1.f, 1.f, 1.f, 1.f};
    std::vector<int> rowItems_;  // widgets placed in each open row
    int boxDepth_ = 0;
    Vector2* scroll_ = nullptr;
    SDL_Texture* fontTexture_ = nullptr;
    SDL_Renderer* fontOwner_ = nullptr;
    uint64_t fontGeneration_ = 0;
};

}  // namespace Engine
