#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/Math/Vector2.h"

typedef struct _TTF_Font TTF_Font;

namespace Engine {

// A TrueType face (regular and bold files) opened at the pixel sizes asked for.
// A missing file still measures (with an estimate) but draws nothing.
class Font {
public:
    Font(std::string regularPath, std::string boldPath);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // DejaVu Sans from its standard install paths.
    static std::shared_ptr<Font> Default();

    std::string name;
    bool isLoaded() const;
    // Null when the file can't be opened. Sizes are clamped to 1..512.
    TTF_Font* Get(int pixelSize, bool bold);
    float Width(const std::string& utf8, int pixelSize, bool bold);
    float LineHeight(int pixelSize, bool bold);

private:
    std::string regular_, bold_;
    std::map<std::pair<int, bool>, TTF_Font*> open_;
    bool warned_ = false;
};

}  // namespace Engine
