#pragma once
#include <string>
#include <vector>

namespace Engine {

// Named sorting layers, drawn in list order (the first at the back). "Default" (id 0) is always
// in the list; a canvas on a later layer draws over every canvas of an earlier one, whatever
// their sorting orders.
class SortingLayer {
public:
    // Names from back to front; "Default" is kept where it is named, or first when it is not.
    // Names already known keep their ids.
    static void SetLayers(const std::vector<std::string>& names);
    static std::vector<std::string> layerNames();
    // 0 (Default) for an unknown name.
    static int NameToID(const std::string& name);
    // Empty for an unknown id.
    static std::string IDToName(int id);
    static bool IsValid(int id);
    // Position in the drawing order; an unknown id draws as Default.
    static int GetLayerValueFromID(int id);
};

}  // namespace Engine
