/*
 * Keeps the list of named layers held in UIState and translates between a layer's name, its id and
 * its place in the list. Ids stay with their names while places change, so a stored id survives a
 * reorder.
 */
#include "engine/UI/SortingLayer.h"

#include <algorithm>

#include "engine/UI/UIState.h"

namespace Engine {

void SortingLayer::SetLayers(const std::vector<std::string>& names) {
    UIState& ui = UIState::Get();
    std::vector<UIState::Layer> next;
    auto add = [&](const std::string& name) {
        if (name.empty()) return;
        // A repeated name keeps its first place.
        for (const auto& l : next)
            if (l.name == name) return;
        int id = name == "Default" ? 0 : -1;
        for (const auto& l : ui.sortingLayers)
            if (l.name == name) id = l.id;
        // Names in the current list keep their id. One dropped by an earlier call and named again,
        // other than Default, takes a new id.
        next.push_back({id < 0 ? ui.nextLayerId++ : id, name});
    };
    if (std::find(names.begin(), names.end(), "Default") == names.end()) add("Default");
    for (const auto& n : names) add(n);
    ui.sortingLayers = std::move(next);
}

std::vector<std::string> SortingLayer::layerNames() {
    std::vector<std::string> out;
    for (const auto& l : UIState::Get().sortingLayers) out.push_back(l.name);
    return out;
}

int SortingLayer::NameToID(const std::string& name) {
    for (const auto& l : UIState::Get().sortingLayers)
        if (l.name == name) return l.id;
    return 0;
}

std::string SortingLayer::IDToName(int id) {
    for (const auto& l : UIState::Get().sortingLayers)
        if (l.id == id) return l.name;
    return {};
}

// Relies on SetLayers never storing an empty name.
bool SortingLayer::IsValid(int id) { return !IDToName(id).empty(); }

int SortingLayer::GetLayerValueFromID(int id) {
    const auto& layers = UIState::Get().sortingLayers;
    int fallback = 0;
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].id == id) return int(i);
        // Remembers where id 0 sits: with ids 3, 0, 5 an unknown id gives 1.
        if (layers[i].id == 0) fallback = int(i);
    }
    return fallback;
}

}  // namespace Engine
