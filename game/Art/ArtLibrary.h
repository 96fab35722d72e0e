#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class AnimatorController;
class Sprite;
class Texture2D;
}  // namespace Engine

namespace Quillfen::Art {

// Sprites by name from the SVG files under the art folder. Finding a sprite reads only the document's
// size; its texture is drawn with librsvg when its pixels are first read or shown.
//
// Layout of the art folder (any depth):
//   Name.svg                 one sprite named "Name", drawn at the document's own pixel size
//   Name.json (optional)     beside Name.svg: "size" [w, h] to draw at, "pivot" [x, y] (0..1, from the
//                            bottom left), "border" [l, b, r, t], "pixelsPerUnit", "wrap" ("Repeat"),
//                            or "cells": [{"name", "rect": [x, y, w, h] in document pixels from the top
//                            left, "pivot"}] to cut the document into several sprites over one texture
//   Name.controller.json     an animator controller: {"states": [{"name", "frames": [sprite names],
//                            "frameRate", "loop"}]}
// What was drawn is kept as PNG in the cache folder, keyed by the document's bytes and size, so the
// next launch reads it back instead of drawing again. DrawAhead does all that on worker threads.
class ArtLibrary {
public:
    struct Options {
        std::filesystem::path artRoot;   // empty: Resources::Root() / "Art"
        std::filesystem::path cacheDir;  // empty: no disk cache
    };

    // Forgets everything loaded, points the library at its folders and answers Resources::Load for
    // sprites, textures, animator controllers and the additive UI shader. Nothing is read yet.
    static void Install(const Options& options);
    // Takes the library's answers back out of Resources and forgets everything.
    static void Uninstall();

    // The sprite; a known sprite whose file is broken is the placeholder (one warning per file);
    // null for a name the art folder does not have.
    static std::shared_ptr<Engine::Sprite> FindSprite(std::string_view name);
    // As FindSprite, but an unknown name is the placeholder as well, with one warning per name.
    static std::shared_ptr<Engine::Sprite> GetSprite(std::string_view name);
    static bool HasSprite(std::string_view name);
    static std::shared_ptr<Engine::AnimatorController> FindController(std::string_view name);

    // Every sprite and controller name the art folder offers, sorted.
    static std::vector<std::string> SpriteNames();
    static std::vector<std::string> ControllerNames();
    // The sprites cut from one document (its own name for a single sprite), in catalogue order.
    static std::vector<std::shared_ptr<Engine::Sprite>> SpritesOfFile(std::string_view fileName);

    // The shared magenta square shown for missing art.
    static std::shared_ptr<Engine::Sprite> Placeholder();
    static bool IsPlaceholder(const std::shared_ptr<Engine::Sprite>& sprite);

    // Documents drawn by librsvg since Install (disk-cache hits and documents not yet shown not counted).
    static int rasterizedCount();

    // Starts that many threads drawing every document: those the last launch showed first (and
    // those already found) into memory, the others into the disk cache only. From then on a
    // texture still being drawn is left out of a shown frame rather than waited for; reading its
    // pixels still waits. Without it, art is drawn on the thread that first needs it.
    static void DrawAhead(int threads);
    // The share of that work done, 0..1 (1 when nothing was started).
    static float DrawAheadProgress();
    // Notes the documents drawn from now on until SaveShownFirst, which writes them to the cache
    // folder for the next launch's DrawAhead. False when nothing was recorded or it can't write.
    static void RecordShownFirst();
    static bool SaveShownFirst();
};

}  // namespace Quillfen::Art
