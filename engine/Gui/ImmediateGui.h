#pragma once
#include <string>

#include "engine/Math/Color.h"
#include "engine/Math/Rect.h"
#include "engine/Math/Vector2.h"

namespace Engine {

// The immediate-mode GUI of developer windows: components draw it from OnGUI, between the frame's
// late update and its render. Calls nest: a window holds rows, boxes and a scroll view; a widget
// call returns what the user did to it this frame.
class ImmediateGui {
public:
    virtual ~ImmediateGui() = default;

    // Around the frame's GUI pass.
    virtual void BeginFrame() {}
    virtual void EndFrame() {}

    // A draggable window at rect, identified by id; rect is updated when it is moved. False when
    // it is collapsed; EndWindow is due either way.
    virtual bool BeginWindow(int id, const std::string& title, Rect& rect) = 0;
    virtual void EndWindow() = 0;
    virtual void BeginScrollView(Vector2& scrollPosition) = 0;
    virtual void EndScrollView() = 0;
    // Widgets of a row sit side by side; a box frames what it holds.
    virtual void BeginRow() = 0;
    virtual void EndRow() = 0;
    virtual void BeginBox() = 0;
    virtual void EndBox() = 0;
    virtual void Space(float units) = 0;

    virtual void Label(const std::string& text) = 0;
    // True on the frame it is clicked; a disabled button is drawn dimmed and never clicks.
    virtual bool Button(const std::string& caption, bool enabled = true) = 0;
    // The new value.
    virtual bool Toggle(const std::string& caption, bool value) = 0;

    // The colour of what is drawn next.
    virtual Color GetColor() const = 0;
    virtual void SetColor(const Color& color) = 0;

    // The backend OnGUI draws into; none outside the GUI pass or without one.
    static ImmediateGui* Current() { return current_; }
    static void SetCurrent(ImmediateGui* gui) { current_ = gui; }

private:
    static inline ImmediateGui* current_ = nullptr;
};

}  // namespace Engine
