/*
 * Resolves sprite and animator controller names to assets built from an art folder. The folder is
 * indexed on the first lookup, a document's sprites are cut when one of them is first asked for,
 * and its pixels arrive later still, when the texture's source runs. After DrawAhead, worker
 * threads draw documents beforehand and ready results are taken in under a time budget per frame.
 * The state sits in one library guarded by a mutex, which Install and Uninstall reset. Art that
 * can't be drawn shows a checkered placeholder.
 */
#include "game/Art/ArtLibrary.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cstdlib>
#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include "engine/Animation/AnimationClip.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Core/Debug.h"
#include "engine/Core/Resources.h"
#include "engine/Core/Time.h"
#include "engine/Render/Material.h"
#include "engine/Render/Shader.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/Texture2D.h"
#include "game/Art/ArtCache.h"
#include "game/Art/ArtWorkers.h"
#include "game/Art/SvgRasterizer.h"

namespace Quillfen::Art {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr std::string_view kAdditiveShaderName = "Shaders/UIAdditive";

// One sprite to cut from a document. The defaults stand for options the catalogue leaves out, and
// an entry whose rect stays empty becomes one sprite over the whole texture.
struct CellSpec {
    std::string name;
    Engine::Rect rect;  // document pixels from the top left; empty: the whole document
    Engine::Vector2 pivot{0.5f, 0.5f};
    Engine::Vector4 border;
    float pixelsPerUnit = 100.f;
};

// One SVG document and the sprites cut from it.
struct FileEntry {
    // The file name without its extension. It names the texture, the line in the shown-first list
    // and, when no catalogue gives cells, the single sprite.
    std::string stem;
    fs::path svg;
    fs::path sidecar;  // may not exist
    // Set on the first attempt, even a failed one, so a broken catalogue isn't parsed again.
    bool catalogueRead = false;
    bool wrapRepeat = false;
    std::optional<std::pair<int, int>> size;  // from the sidecar
    // Holds at least one cell once indexed: BuildIndex puts in a whole-document cell, and a
    // catalogue replaces the list only with usable cells. The sprite index refers to cells by
    // position, so their order matters.
    std::vector<CellSpec> cells;
    bool loaded = false;
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;  // by cell, after loading
    std::shared_ptr<DrawJob> job;  // after loading, for a document of known size
    bool drawn = false;            // its texture holds its pixels
};

// A controller file, parsed on the first request. The loaded flag is set before the parse, so a
// broken file gives null from then on without being read again.
struct ControllerEntry {
    fs::path file;
    std::shared_ptr<Engine::AnimatorController> controller;
    bool loaded = false;
};

// What the art library keeps between calls, reached through TheLibrary. The helpers that take a
// Library expect the caller to hold the mutex; the public methods and the two texture callbacks
// take it themselves. Being recursive, it can be locked again by a callback that runs on a thread
// already holding it.
struct Library {
    std::recursive_mutex mutex;
    ArtLibrary::Options options;
    bool installed = false;
    bool indexed = false;
    std::vector<FileEntry> files;
    // Positions, not pointers, so entries stay valid while the file list grows. The transparent
    // comparison lets a string_view be looked up without building a string.
    std::map<std::string, std::pair<size_t, size_t>, std::less<>> spriteIndex;  // name -> file, cell
    std::map<std::string, ControllerEntry, std::less<>> controllers;
    // Keys already warned about: a path, a name, or a tagged one such as "dup:" and the name.
    // Install and Uninstall clear them, so a new installation warns afresh.
    std::set<std::string, std::less<>> warned;
    // Made on first need and kept across Install and Uninstall. There is one shared object, so
    // IsPlaceholder can compare pointers.
    std::shared_ptr<Engine::Sprite> placeholder;
    int rasterized = 0;  // by this thread; the workers count their own
    // Null until DrawAhead runs. While it is null, a texture's pixels are drawn on the thread that
    // asks for them.
    std::unique_ptr<ArtWorkers> workers;
    // The frame whose time budget is open; -1 differs from a frame count of zero, so the first
    // request opens a budget.
    int64_t budgetFrame = -1;
    std::chrono::steady_clock::time_point firstGrant;  // in budgetFrame
    bool recordingShown = false;
    std::vector<std::string> shown;  // documents first drawn while recording, in order
};

constexpr std::string_view kShownListName = "shown-first.txt";
// Main-thread time a frame may spend taking in new drawings (each costs an upload) before the rest
// waits for the next frame: a fast machine shows a whole new screen at once, a slow one brings a
// screen of big sheets (Skins) in over a few frames instead of one long one.
constexpr std::chrono::milliseconds kNewArtPerFrame{12};
// Art shown before whose colour went with the renderer's copy, small enough to read back from the
// disk cache within a frame (a fraction of a millisecond): read here, so a screen shown again has
// its icons at once instead of a frame later.
constexpr int64_t kRereadHerePixels = 256 * 256;

Library& TheLibrary() {
    static Library library;
    return library;
}

fs::path ArtRoot(const Library& lib) {
    return lib.options.artRoot.empty() ? Engine::Resources::Root() / "Art" : lib.options.artRoot;
}

// Binary mode keeps the bytes unchanged. An empty file gives an empty string, while none means
// that the file could not be opened or read.
std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

void WarnOnce(Library& lib, const std::string& key, const std::string& message) {
    // The insert both tests and records the key. The key alone decides what counts as a repeat: of
    // two different messages under one key, only the first is logged.
    if (lib.warned.insert(key).second) Engine::Debug::LogWarning(message);
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The length must match exactly and the elements must be numbers. Anything else counts as absent,
// and the caller keeps its default.
std::optional<Engine::Vector2> ReadVector2(const Json& j) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return std::nullopt;
    return Engine::Vector2{j[0].get<float>(), j[1].get<float>()};
}

std::optional<Engine::Vector4> ReadVector4(const Json& j) {
    if (!j.is_array() || j.size() != 4) return std::nullopt;
    for (const auto& v : j)
        if (!v.is_number()) return std::nullopt;
    return Engine::Vector4{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

// Overwrites only the options that are present and well formed; the rest keep what the cell
// already has. The value calls need a JSON object, which both callers have checked.
void ReadCellOptions(const Json& j, CellSpec& cell) {
    if (auto pivot = ReadVector2(j.value("pivot", Json()))) cell.pivot = *pivot;
    if (auto border = ReadVector4(j.value("border", Json()))) cell.border = *border;
    if (j.contains("pixelsPerUnit") && j["pixelsPerUnit"].is_number()) cell.pixelsPerUnit = j["pixelsPerUnit"].get<float>();
}

// Reads the sidecar catalogue into the entry. A broken catalogue is warned about once and the
// document stays a single sprite, so its name still resolves.
void ReadCatalogue(Library& lib, FileEntry& file) {
    file.catalogueRead = true;
    std::error_code ec;
    if (!fs::is_regular_file(file.sidecar, ec)) return;
    auto text = ReadFile(file.sidecar);
    // Parsing with exceptions off gives a discarded value for bad text. That fails the object test
    // below, just as the null used for an unreadable file does.
    Json j = text ? Json::parse(*text, nullptr, false) : Json();
    if (!j.is_object()) {
        WarnOnce(lib, file.sidecar.string(), "Art: the catalogue " + file.sidecar.string() + " is not a JSON object; ignored.");
        return;
    }
    // A side below 1 discards the whole size, and the document's own is used. A size of [48.6, 20]
    // becomes 49 by 20.
    if (auto size = ReadVector2(j.value("size", Json())); size && size->x >= 1 && size->y >= 1)
        file.size = std::make_pair(int(std::lround(size->x)), int(std::lround(size->y)));
    file.wrapRepeat = j.value("wrap", std::string()) == "Repeat";
    if (j.contains("cells") && j["cells"].is_array()) {
        // Collected aside, so a list without a single usable cell leaves the whole-document cell
        // in place.
        std::vector<CellSpec> cells;
        for (const auto& c : j["cells"]) {
            if (!c.is_object() || !c.contains("name") || !c["name"].is_string()) continue;
            auto rect = ReadVector4(c.value("rect", Json()));
            if (!rect || rect->z <= 0 || rect->w <= 0) {
                WarnOnce(lib, file.sidecar.string() + "#" + c["name"].get<std::string>(),
                         "Art: the cell \"" + c["name"].get<std::string>() + "\" of " + file.sidecar.string() +
                             " has no usable rect; skipped.");
                continue;
            }
            CellSpec cell;
            cell.name = c["name"].get<std::string>();
            cell.rect = Engine::Rect(rect->x, rect->y, rect->z, rect->w);
            ReadCellOptions(c, cell);
            cells.push_back(std::move(cell));
        }
        if (!cells.empty()) {
            file.cells = std::move(cells);
            return;
        }
    }
    // Only reached when no cell was usable: the top-level pivot, border and pixels per unit then
    // describe the document as one sprite. With cells, each cell's own options count and these are
    // not read.
    ReadCellOptions(j, file.cells.front());
}

void BuildIndex(Library& lib) {
    if (lib.indexed) return;
    // Marked before the scan, so a missing folder gives an empty index and isn't scanned again
    // until Install or Uninstall clears the flag.
    lib.indexed = true;
    const fs::path root = ArtRoot(lib);
    std::vector<fs::path> svgs, controllers;
    std::error_code ec;
    // The error-code forms end the walk on an error instead of throwing; what was found up to then
    // is still indexed.
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string file = it->path().filename().string();
        // The extension of a controller file is just ".json", the same as a sidecar's, so the
        // compound ending is tested on the whole file name.
        if (it->path().extension() == ".svg") svgs.push_back(it->path());
        else if (EndsWith(file, ".controller.json")) controllers.push_back(it->path());
    }
    // Sorted paths keep "first one wins" the same on every machine.
    std::sort(svgs.begin(), svgs.end());
    std::sort(controllers.begin(), controllers.end());
    for (const auto& svg : svgs) {
        FileEntry entry;
        entry.stem = svg.stem().string();
        entry.svg = svg;
        // The catalogue lies beside its document: ship.svg looks for ship.json.
        entry.sidecar = fs::path(svg).replace_extension(".json");
        entry.cells.push_back(CellSpec{entry.stem, {}, {0.5f, 0.5f}, {}, 100.f});
        lib.files.push_back(std::move(entry));
    }
    // Only documents with a catalogue can name several sprites; read those catalogues now (they are small).
    for (size_t f = 0; f < lib.files.size(); ++f) {
        FileEntry& entry = lib.files[f];
        if (fs::exists(entry.sidecar, ec)) ReadCatalogue(lib, entry);
        for (size_t c = 0; c < entry.cells.size(); ++c) {
            const std::string& name = entry.cells[c].name;
            // emplace keeps the first owner of a name. The later cell still gets its sprite, but
            // it can be reached only through SpritesOfFile.
            if (!lib.spriteIndex.emplace(name, std::make_pair(f, c)).second)
                WarnOnce(lib, "dup:" + name,
                         "Art: the sprite name \"" + name + "\" is used twice; " + entry.svg.string() + " is ignored for it.");
        }
    }
    for (const auto& file : controllers) {
        std::string name = file.filename().string();
        // The scan has already matched this ending, so the subtraction can't wrap:
        // "hero.controller.json" becomes "hero".
        name.resize(name.size() - std::string_view(".controller.json").size());
        // A second file of the same name in another folder changes nothing here; the sorted paths
        // decide which one comes first.
        lib.controllers.emplace(name, ControllerEntry{file, nullptr, false});
    }
}

std::shared_ptr<Engine::Sprite> MakePlaceholder() {
    constexpr int kSize = 64;
    auto texture = std::make_shared<Engine::Texture2D>(kSize, kSize);
    texture->name = "Missing Art";
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const bool edge = x < 4 || y < 4 || x >= kSize - 4 || y >= kSize - 4;
            // Squares of 16 pixels: at (20, 5) the sum is 1 + 0, which is odd, so the pixel takes
            // the darker shade.
            const bool check = ((x / 16) + (y / 16)) % 2 == 0;
            texture->SetPixel32(x, y, edge ? Engine::Color32(120, 0, 120, 255)
                                           : check ? Engine::Color32(255, 0, 255, 255) : Engine::Color32(200, 0, 200, 255));
        }
    texture->Apply();
    auto sprite = Engine::Sprite::Create(texture, Engine::Rect(0, 0, kSize, kSize));
    sprite->name = "Missing Art";
    return sprite;
}

std::shared_ptr<Engine::Sprite> PlaceholderLocked(Library& lib) {
    if (!lib.placeholder) lib.placeholder = MakePlaceholder();
    return lib.placeholder;
}

// The document's width and height from its root element's attributes, read from the first bytes only;
// none when they are missing or not plain pixel numbers (then the document is parsed for its size).
std::optional<std::pair<double, double>> ScanSize(const fs::path& svg) {
    std::ifstream in(svg, std::ios::binary);
    if (!in) return std::nullopt;
    // The root tag has to begin and end within these 4096 bytes. Otherwise the result is none and
    // LoadFile reads the whole document.
    std::string head(4096, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    head.resize(size_t(in.gcount()));
    const size_t open = head.find("<svg");
    if (open == std::string::npos) return std::nullopt;
    const size_t close = head.find('>', open);
    if (close == std::string::npos) return std::nullopt;
    const std::string tag = head.substr(open, close - open);
    auto attribute = [&](const std::string& name) -> std::optional<double> {
        size_t at = 0;
        while ((at = tag.find(name + "=\"", at)) != std::string::npos) {
            // The white space before the name matters: a search for width also hits stroke-width,
            // whose value says nothing about the document's size.
            if (at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]))) {
                const size_t from = at + name.size() + 2, to = tag.find('"', from);
                if (to == std::string::npos) return std::nullopt;
                const std::string value = tag.substr(from, to - from);
                char* endp = nullptr;
                const double v = std::strtod(value.c_str(), &endp);
                const std::string unit(endp);
                // strtod stops at the first character it can't use: "64px" leaves "px" and gives
                // 64, while "100%" leaves "%" and gives none. Zero and negative sizes are refused
                // too.
                if (v > 0 && (unit.empty() || unit == "px")) return v;
                return std::nullopt;
            }
            // Steps past the false match, or the next search would find it again and the loop
            // would never end.
            at += name.size();
        }
        return std::nullopt;
    };
    auto w = attribute("width"), h = attribute("height");
    if (!w || !h) return std::nullopt;
    return std::make_pair(*w, *h);
}

// Paints the document's own texture instead of swapping in the shared placeholder, because the
// sprites already cut from it point at it. IsPlaceholder therefore answers false for those
// sprites.
void FillPlaceholderPattern(Engine::Texture2D& texture) {
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x) {
            const bool check = ((x / 16) + (y / 16)) % 2 == 0;
            texture.SetPixel32(x, y, check ? Engine::Color32(255, 0, 255, 255) : Engine::Color32(200, 0, 200, 255));
        }
}

void NoteShown(Library& lib, const std::string& stem) {
    // A document drawn again isn't listed twice, so the list keeps the order of first appearance.
    if (lib.recordingShown && std::find(lib.shown.begin(), lib.shown.end(), stem) == lib.shown.end())
        lib.shown.push_back(stem);
}

// Clears a job's results before it runs again.
void Rearm(DrawJob& job, bool keep) {
    // True where the pixels are wanted in memory. DrawAhead passes false for documents that only
    // have to reach the disk cache.
    job.keep = keep;
    job.image.reset();
    job.error.clear();
    job.rasterized = false;
}

// The texture's pixels when they are first needed: the workers' drawing when they made one (waiting
// for it, or drawing it here when it is still queued), else drawn here.
void FinishDraw(Engine::Texture2D& texture, const std::shared_ptr<DrawJob>& job) {
    Library& lib = TheLibrary();
    std::lock_guard<std::recursive_mutex> lock(lib.mutex);
    // A finished job may hold neither pixels nor an error: it was drawn for the disk cache only,
    // or its pixels were already handed over. It then runs again here. An error counts as settled,
    // so a drawing that failed in a worker isn't repeated.
    const bool settled = lib.workers && lib.workers->Claim(job) && (job->image || !job->error.empty());
    if (!settled) {
        Rearm(*job, true);
        job->Run();
        lib.rasterized += job->rasterized;
    }
    NoteShown(lib, job->stem);
    job->shownBefore = true;
    // Lets DrawAhead skip this document, whose texture is now filled. The entry is looked up by
    // its job because the callback holds nothing else; after a new Install there may be no match.
    for (FileEntry& file : lib.files)
        if (file.job == job) file.drawn = true;
    if (!job->image) {
        WarnOnce(lib, job->svg.string(),
                 "Art: " + job->svg.string() + " could not be drawn (" + job->error + "); its sprites show a placeholder.");
        FillPlaceholderPattern(texture);
        texture.Apply();
        return;
    }
    // The pixels are moved, not copied, and the emptied image is dropped. A later request thus
    // sees a job without pixels and gets them anew.
    texture.SetPixels32(std::move(job->image->pixels));
    job->image.reset();
    texture.Apply();
}

// Whether the renderer can have the texture's pixels without waiting. When the workers hold no
// drawing for it, they are asked for one first in line.
bool ReadyToDraw(const std::shared_ptr<DrawJob>& job) {
    Library& lib = TheLibrary();
    std::lock_guard<std::recursive_mutex> lock(lib.mutex);
    // Without workers, waiting would gain nothing: FinishDraw does the work itself whenever it is
    // called.
    if (!lib.workers) return true;
    if (lib.workers->IsPending(job)) {
        lib.workers->Hurry(job);
        return false;
    }
    const bool drawn = lib.workers->IsDone(job) && (job->image || !job->error.empty());
    // Two kinds may pass in this frame: results already in memory, failures included, and small
    // art shown before, which FinishDraw fetches itself. The limit is 65,536 pixels, so 256 by 256
    // still passes and 512 by 256 does not.
    if (drawn || (job->shownBefore && int64_t(job->width) * job->height <= kRereadHerePixels)) {
        const auto now = std::chrono::steady_clock::now();
        if (lib.budgetFrame != Engine::Time::frameCount) {
            lib.budgetFrame = Engine::Time::frameCount;
            lib.firstGrant = now;
        }
        // The clock starts at the frame's first request that gets this far. That one always passes
        // with a difference of zero, so even a slow machine takes in at least one texture in such
        // a frame; others pass while 12 ms haven't gone by.
        if (now - lib.firstGrant <= kNewArtPerFrame) return true;
        // A drawn result stays in its job for a later frame. Falling through would lose it, since
        // Rearm clears the pixels. Small art past the budget does fall through and goes to the
        // workers.
        if (drawn) return false;
    }
    Rearm(*job, true);
    lib.workers->Submit(job, true);
    return false;
}

// Cuts a document's sprites over a texture of its drawn size. Nothing is drawn yet: the texture
// draws itself when its pixels are first read or uploaded.
void LoadFile(Library& lib, FileEntry& file) {
    if (file.loaded) return;
    // Set before any work, so a document whose size can't be found keeps its placeholders and
    // isn't tried again.
    file.loaded = true;
    if (!file.catalogueRead) ReadCatalogue(lib, file);
    auto docSize = ScanSize(file.svg);
    std::string error = "it can't be read";
    if (!docSize) {
        if (auto svg = ReadFile(file.svg)) docSize = SvgRasterizer::IntrinsicSize(*svg, &error);
    }
    if (!docSize) {
        WarnOnce(lib, file.svg.string(),
                 "Art: " + file.svg.string() + " could not be drawn (" + error + "); its sprites show a placeholder.");
        // One placeholder for each cell keeps this list parallel to the cells, as the positions in
        // the sprite index require.
        for (size_t c = 0; c < file.cells.size(); ++c) file.sprites.push_back(PlaceholderLocked(lib));
        return;
    }
    const double docWidth = docSize->first, docHeight = docSize->second;
    // The catalogue's size wins over the document's own. The lower limit lifts a width of 0.3,
    // which rounds to 0, to 1; the upper one bounds the texture's memory.
    const int width = std::clamp(file.size ? file.size->first : int(std::lround(docWidth)), 1, 8192);
    const int height = std::clamp(file.size ? file.size->second : int(std::lround(docHeight)), 1, 8192);

    // Shared by this entry, the texture's callbacks and the workers, so it lives as long as the
    // last of them needs it.
    file.job = std::make_shared<DrawJob>();
    file.job->svg = file.svg;
    file.job->stem = file.stem;
    file.job->width = width;
    file.job->height = height;
    file.job->cacheDir = lib.options.cacheDir;
    // Captures the job and not the entry: Install and Uninstall clear the entries, while a texture
    // handed out earlier may still ask for its pixels.
    auto source = [job = file.job](Engine::Texture2D& t) { FinishDraw(t, job); };
    auto texture = Engine::Texture2D::CreateWithPixelSource(width, height, source);
    // Sets the source again, now with a readiness check, so the renderer can ask first instead of
    // forcing a drawing.
    texture->SetPixelSource(source, [job = file.job] { return ReadyToDraw(job); });
    texture->name = file.stem;
    // Nothing writes to art once drawn; its colour lives on in the GPU's copy.
    texture->keepOnlyAlphaAfterUpload = true;
    texture->wrapMode = file.wrapRepeat ? Engine::TextureWrapMode::Repeat : Engine::TextureWrapMode::Clamp;

    // Texture pixels per document pixel. A document 200 wide drawn at 400 gives 2, so a cell at x
    // 10 with width 30 lands at x 20 with width 60.
    const double sx = width / docWidth, sy = height / docHeight;
    for (const CellSpec& cell : file.cells) {
        Engine::Rect rect(0, 0, float(width), float(height));
        if (cell.rect.width > 0) {
            const float x = float(std::round(cell.rect.x * sx)), w = float(std::round(cell.rect.width * sx));
            const float top = float(std::round(cell.rect.y * sy)), h = float(std::round(cell.rect.height * sy));
            // The catalogue counts from the top and the sprite's rect from the bottom: in a
            // texture 256 high, a cell 40 high at top 16 gets y = 256 - 16 - 40 = 200.
            rect = Engine::Rect(x, float(height) - top - h, w, h);
        }
        auto sprite = Engine::Sprite::Create(texture, rect, cell.pivot, cell.pixelsPerUnit, cell.border);
        sprite->name = cell.name;
        file.sprites.push_back(std::move(sprite));
    }
}

std::shared_ptr<Engine::Sprite> FindSpriteLocked(Library& lib, std::string_view name) {
    BuildIndex(lib);
    auto it = lib.spriteIndex.find(name);
    // Null means only that the name isn't indexed. A known name whose document can't be sized
    // gives the placeholder instead.
    if (it == lib.spriteIndex.end()) return nullptr;
    FileEntry& file = lib.files[it->second.first];
    LoadFile(lib, file);
    return it->second.second < file.sprites.size() ? file.sprites[it->second.second] : PlaceholderLocked(lib);
}

std::shared_ptr<Engine::AnimatorController> FindControllerLocked(Library& lib, std::string_view name) {
    BuildIndex(lib);
    auto it = lib.controllers.find(name);
    if (it == lib.controllers.end()) return nullptr;
    ControllerEntry& entry = it->second;
    if (entry.loaded) return entry.controller;
    entry.loaded = true;
    auto text = ReadFile(entry.file);
    Json j = text ? Json::parse(*text, nullptr, false) : Json();
    if (!j.is_object() || !j.contains("states") || !j["states"].is_array()) {
        WarnOnce(lib, entry.file.string(), "Art: the controller " + entry.file.string() + " has no states list; ignored.");
        return nullptr;
    }
    auto controller = Engine::AnimatorController::Create(std::string(name));
    for (const auto& s : j["states"]) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) continue;
        std::vector<std::shared_ptr<Engine::Sprite>> frames;
        if (s.contains("frames") && s["frames"].is_array())
            for (const auto& f : s["frames"]) {
                if (!f.is_string()) continue;
                auto sprite = FindSpriteLocked(lib, f.get<std::string>());
                if (!sprite) {
                    WarnOnce(lib, f.get<std::string>(),
                             "Art: the sprite \"" + f.get<std::string>() + "\" of the controller \"" + std::string(name) +
                                 "\" has no file; showing a placeholder.");
                    // A named frame without a sprite is replaced, not dropped, so the other frames
                    // keep their place and the clip its length.
                    sprite = PlaceholderLocked(lib);
                }
                frames.push_back(std::move(sprite));
            }
        const std::string stateName = s["name"].get<std::string>();
        // The clip's name joins controller and state, as in "hero.idle". A state that doesn't say
        // otherwise gets a frame rate of 8 and loops.
        auto clip = Engine::AnimationClip::Create(std::string(name) + "." + stateName, std::move(frames),
                                                  s.value("frameRate", 8.f), s.value("loop", true));
        controller->AddState(stateName, std::move(clip));
    }
    entry.controller = controller;
    return controller;
}

// Reuses a shader already known by this name, else builds one with just the name and the additive
// blend mode set. Install registers it under the separate resource name kAdditiveShaderName.
std::shared_ptr<Engine::Shader> AdditiveShader() {
    if (auto shader = Engine::Shader::Find("Quillfen/UI/Additive")) return shader;
    auto shader = std::make_shared<Engine::Shader>();
    shader->name = "Quillfen/UI/Additive";
    shader->blendMode = Engine::BlendMode::Additive;
    return shader;
}

}  // namespace

void ArtLibrary::Install(const Options& options) {
    Library& lib = TheLibrary();
    {
        std::lock_guard<std::recursive_mutex> lock(lib.mutex);
        // Dropping the workers also lets DrawAhead start again for the new options, as it returns
        // at once while workers exist. The index isn't rebuilt here but on the next lookup.
        lib.workers.reset();
        lib.recordingShown = false;
        lib.shown.clear();
        lib.options = options;
        lib.indexed = false;
        lib.files.clear();
        lib.spriteIndex.clear();
        lib.controllers.clear();
        lib.warned.clear();
        lib.rasterized = 0;
        lib.installed = true;
    }
    // From here a resource lookup by name reaches this library. The providers use FindSprite and
    // FindController, so an unknown name gives null and not the placeholder.
    Engine::Resources::SetProvider<Engine::Sprite>([](std::string_view name) { return FindSprite(name); });
    // Goes through the sprite index too, so the name of a single cell gives the whole texture that
    // the cell is cut from.
    Engine::Resources::SetProvider<Engine::Texture2D>([](std::string_view name) -> std::shared_ptr<Engine::Texture2D> {
        auto sprite = FindSprite(name);
        return sprite ? sprite->texture() : nullptr;
    });
    Engine::Resources::SetProvider<Engine::AnimatorController>([](std::string_view name) { return FindController(name); });
    // The shots' additive material, by the resource name the battle view asks for.
    auto shader = AdditiveShader();
    Engine::Resources::Register<Engine::Shader>(std::string(kAdditiveShaderName), shader);
    auto material = std::make_shared<Engine::Material>(shader);
    material->name = std::string(kAdditiveShaderName);
    Engine::Resources::Register<Engine::Material>(std::string(kAdditiveShaderName), material);
}

void ArtLibrary::Uninstall() {
    // The providers are taken away before the library is cleared, so resource lookups no longer
    // lead here. The options and the placeholder stay: a direct ArtLibrary call afterwards indexes
    // the same folder again.
    Engine::Resources::SetProvider<Engine::Sprite>(nullptr);
    Engine::Resources::SetProvider<Engine::Texture2D>(nullptr);
    Engine::Resources::SetProvider<Engine::AnimatorController>(nullptr);
    Engine::Resources::Unregister<Engine::Shader>(kAdditiveShaderName);
    Engine::Resources::Unregister<Engine::Material>(kAdditiveShaderName);
    Library& lib = TheLibrary();
    std::lock_guard<std::recursive_mutex> lock(lib.mutex);
    lib.workers.reset();
    lib.recordingShown = false;
    lib.shown.clear();
    lib.installed = false;
    lib.indexed = false;
    lib.files.clear();
    lib.spriteIndex.clear();
    lib.controllers.clear();
    lib.warned.clear();
}

std::shared_ptr<Engine::Sprite> ArtLibrary::FindSprite(std::string_view name) {
    Library& lib = TheLibrary();
    std::lock_guard<std::recursive_mutex> lock(lib.mutex);
    return FindSpriteLocked(lib, name);
}

std::shared_ptr<Engine::Sprite> ArtLibrary::GetSprite(std::string_view name) {
    Library& lib = TheLibrary();
    std::lock_guard<std::recursive_mutex> lock(lib.mutex);
    // Unlike FindSprite, this never returns null: an unknown name is warned about once and gets
    // the placeholder.
    if (auto sprite = FindSpriteLocked(lib, name)) return sprite;
    WarnOnce(lib, std::string(name),
             "Art: no sprite named \"" + std::string(name) + "\" under " + ArtRoot(lib).string() + "; showing a placeholder.");
    return PlaceholderLocked(lib);
}

// Asks only the index and loads nothing, so it is also true for a document that later turns out
// not to draw.
bool ArtLibrary::HasSprite(std::string_view name) {
    Library& lib = TheLibrary();
    std::lock_guard<std::recursive_mutex> lock(lib.mutex);
    BuildIndex(lib);
    return lib.spriteIndex.find(name) != lib.spriteIndex.end();
}

std::shared_ptr<Engine::AnimatorController> ArtLibrary::FindController(std::string_view name) {
    Library& lib = TheLibrary();
    std::lock_guard<std::recursive_mutex> lock(lib.mutex);
    return FindControllerLocked(lib, name);
}

std::vector<std::string> ArtLibrary::SpriteNames() {
    Library& lib = TheLibrary();
    std::lock_guard<std::recursive_mutex> lock(lib.mutex);
    BuildIndex(lib);
    std::vector<std::string> names;
    // The map yields the names in sorted order, and a name used by two documents appears once.
    for (const auto& [name, where] : lib.spriteIndex) names.push_back(name);
    return names;
}

std::vector<std::string> ArtLibrary::ControllerNames() {
    Library& lib = TheLibrary();
    std::lock_guard<std::recursive_mutex> lock(lib.mutex);
    BuildIndex(lib);
    std::vector<std::string> names;
    for (const auto& [name, entry] : lib.controllers) names.push_back(name);
    return names;
}

// Takes the name without its extension; of several documents with one stem, the first path wins.
// The sprites come in cell order, and the result is empty when no document has that stem.
std::vector<std::shared_ptr<Engine::Sprite>> ArtLibrary::SpritesOfFile(std::string_view fileName) {
    Library& lib = TheLibrary();
    std::lock_guard<std::recursive_mutex> lock(lib.mutex);
    BuildIndex(lib);
    for (FileEntry& file : lib.files)
        if (file.stem == fileName) {
            LoadFile(lib, file);
            return file.sprites;
        }
    return {};
}

std::shared_ptr<Engine::Sprite> ArtLibrary::Placeholder() {
    Library& lib = TheLibrary();
    std::lock_guard<std::recursive_mutex> lock(lib.mutex);
    return PlaceholderLocked(lib);
}

bool ArtLibrary::IsPlaceholder(const std::shared_ptr<Engine::Sprite>& sprite) {
    Library& lib = TheLibrary();
    std::lock_guard<std::recursive_mutex> lock(lib.mutex);
    // The null test is needed because the stored placeholder is itself null until first used, and
    // a null sprite would then compare equal.
    return sprite && sprite == lib.placeholder;
}

int ArtLibrary::rasterizedCount() {
    Library& lib = TheLibrary();
    std::lock_guard<std::recursive_mutex> lock(lib.mutex);
    return lib.rasterized + (lib.workers ? lib.workers->rasterizedCount() : 0);
}

void ArtLibrary::DrawAhead(int threads) {
    Library& lib = TheLibrary();
    std::lock_guard<std::recursive_mutex> lock(lib.mutex);
    if (lib.workers) return;
    BuildIndex(lib);
    lib.workers = std::make_unique<ArtWorkers>(threads);
    // What the last launch showed first is kept in memory, ready for the first frames; the rest
    // only has to be in the disk cache (a relaunch then finds it there without drawing).
    std::set<std::string, std::less<>> shownFirst;
    std::vector<std::shared_ptr<DrawJob>> later;
    // A first launch has no list of its own yet: the art folder's is from a typical launch.
    auto list = lib.options.cacheDir.empty() ? std::nullopt : ReadFile(lib.options.cacheDir / kShownListName);
    if (!list) list = ReadFile(ArtRoot(lib) / kShownListName);
    if (list)
        if (auto text = list) {
            std::istringstream lines(*text);
            for (std::string line; std::getline(lines, line);)
                if (!line.empty()) shownFirst.insert(line);
        }
    for (FileEntry& file : lib.files) {
        const bool foundBefore = file.loaded;
        // Draws nothing, but creates the job that the workers need. The flag is read one line
        // earlier because this call sets it.
        LoadFile(lib, file);
        // No job means that the size couldn't be found and placeholders are in use; a drawn
        // document already has its pixels in the texture.
        if (!file.job || file.drawn) continue;
        // Found before the workers started: about to be shown.
        if (foundBefore || shownFirst.count(file.stem)) {
            // Submitted right away in path order, ahead of the larger group below, with the pixels
            // kept for the first frames.
            Rearm(*file.job, true);
            lib.workers->Submit(file.job);
        } else {
            later.push_back(file.job);
        }
    }
    // Largest first, so no big drawing is left alone at the end.
    std::stable_sort(later.begin(), later.end(), [](const auto& a, const auto& b) {
        // Compared by pixel count in 64 bits; the stable sort leaves drawings of equal size in
        // path order.
        return int64_t(a->width) * a->height > int64_t(b->width) * b->height;
    });
    for (auto& job : later) {
        // Not keeping these pixels saves memory for art that may never be shown. When such a
        // texture is first needed, ReadyToDraw finds no pixels and submits the job again, this
        // time to keep them.
        Rearm(*job, false);
        lib.workers->Submit(job);
    }
}

float ArtLibrary::DrawAheadProgress() {
    Library& lib = TheLibrary();
    std::lock_guard<std::recursive_mutex> lock(lib.mutex);
    // Without workers or submitted jobs there is nothing to wait for, so this counts as complete
    // and avoids dividing by zero. Otherwise, 30 finished of 40 submitted gives 0.75.
    if (!lib.workers || lib.workers->submittedCount() == 0) return 1.f;
    return std::min(1.f, float(lib.workers->finishedCount()) / float(lib.workers->submittedCount()));
}

void ArtLibrary::RecordShownFirst() {
    Library& lib = TheLibrary();
    std::lock_guard<std::recursive_mutex> lock(lib.mutex);
    // Starts a fresh list. Documents drawn before this call are not on it unless their pixels are
    // fetched again while recording runs.
    lib.recordingShown = true;
    lib.shown.clear();
}

bool ArtLibrary::SaveShownFirst() {
    Library& lib = TheLibrary();
    std::lock_guard<std::recursive_mutex> lock(lib.mutex);
    if (!lib.recordingShown || lib.options.cacheDir.empty()) return false;
    // Recording ends here even if the writing below fails, so another attempt needs
    // RecordShownFirst first.
    lib.recordingShown = false;
    std::error_code ec;
    fs::create_directories(lib.options.cacheDir, ec);
    const fs::path path = lib.options.cacheDir / kShownListName;
    fs::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        for (const auto& stem : lib.shown) out << stem << '\n';
        // Lines may still sit in the stream's buffer, so the flush is what reveals a failed write.
        // The inner block then closes the file before the rename.
        if (!out.flush()) {
            fs::remove(temporary, ec);
            return false;
        }
    }
    // DrawAhead of a later launch reads this file; the rename keeps a half-written list from ever
    // taking its name.
    fs::rename(temporary, path, ec);
    if (ec) fs::remove(temporary, ec);
    return !ec;
}

}  // namespace Quillfen::Art
