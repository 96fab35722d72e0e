#pragma once
#include "engine/UI/Selectable.h"
#include "engine/UI/UIEvent.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;
    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace Engine
