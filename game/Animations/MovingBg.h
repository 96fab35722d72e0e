#pragma once
#include "engine/Core/Component.h"

namespace Quillfen::Animations {

// The scrolling background image. While a battle view is alive it drives every background
// itself, so the backgrounds stop moving on their own.
class MovingBg : public Engine::Component {
public:
    static inline bool externallyDriven = false;
};

}  // namespace Quillfen::Animations
