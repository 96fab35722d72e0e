#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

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
    // How far one codepoint moves the pen, remembered per size.
    float Advance(uint32_t codepoint, int pixelSize, bool bold);
    // Unique for the life of the program, unlike the address: caches key on it.
    uint64_t id() const { return id_; }

private:
    std::string regular_, bold_;
    uint64_t id_;
    std::unordered_map<uint64_t, float> advances_;
    std::map<std::pair<int, bool>, TTF_Font*> open_;
    bool warned_ = false;
};

}  // namespace Engine
