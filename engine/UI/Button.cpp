#include "engine/UI/Button.h"

#include <algorithm>

namespace Engine {

namespace {
// Never destroyed: buttons still alive when the process exits unlist themselves after every
// other static is gone.
std::vector<Button*>& Registry() {
    static auto* all = new std::vector<Button*>();
    return *all;
}
}  // namespace

Button::Button() {
    WatchAncestry();
    Registry().push_back(this);
}

Button::~Button() {
    auto& all = Registry();
    auto it = std::find(all.rbegin(), all.rend(), this);
    if (it != all.rend()) all.erase(std::next(it).base());
}

const std::vector<Button*>& Button::All() { return Registry(); }

void Button::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace Engine
