#pragma once
#include <vector>

#include "engine/UI/Selectable.h"
#include "engine/UI/UIEvent.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Button();
    ~Button() override;

    UIEvent<> onClick;
    void OnPointerClick(PointerEventData& e) override;

    // Every button that exists, in creation order, inactive ones included; one destroyed this
    // frame stays listed (reading IsDestroyed) until its memory goes. Scans that visit every
    // button of the loaded scenes walk this instead of the whole hierarchy, and keep what they
    // found until Transform::watchedAncestryRevision() moves (buttons watch their ancestry).
    static const std::vector<Button*>& All();
};

}  // namespace Engine
