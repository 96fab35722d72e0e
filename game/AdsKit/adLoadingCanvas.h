#pragma once
#include "engine/Core/Component.h"

// The loading overlay before a full-screen ad hides itself 2.5 s of real time after it appears.
class adLoadingCanvas : public Engine::Component {
public:
    static constexpr double VisibleSeconds = 2.5;
    void OnEnable() override;

private:
    Engine::Routine HideLater();
};
