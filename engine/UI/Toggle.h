#pragma once
#include "engine/UI/Selectable.h"
#include "engine/UI/UIEvent.h"

namespace Engine {

// An on/off switch; its check graphic shows while on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnEnable() override;
    void OnPointerClick(PointerEventData& e) override;

private:
    void ShowMark();
    bool isOn_ = true;
};

}  // namespace Engine
