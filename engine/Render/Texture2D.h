#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math/Color.h"
#include "engine/Math/Color32.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

enum class FilterMode { Point = 0, Bilinear = 1 };
enum class TextureWrapMode { Clamp = 0, Repeat = 1 };

// RGBA32 pixels, rows from the bottom. The CPU copy is kept (of a texture that keeps only its
// alpha after upload, the alpha channel); Apply() hands changes to the GPU side, which is
// uploaded lazily by the renderer.
class Texture2D {
public:
    // Sizes below 1 become 1.
    Texture2D(int width, int height);
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;

    int width() const { return width_; }
    int height() const { return height_; }

    // Out-of-range coordinates are clamped or wrapped per wrapMode when reading, ignored when writing.
    Color32 GetPixel32(int x, int y) const;
    Color GetPixel(int x, int y) const { return GetPixel32(x, y); }
    Color GetPixelBilinear(float u, float v) const;
    void SetPixel(int x, int y, const Color& c);
    void SetPixel32(int x, int y, Color32 c);
    // Whole-texture copies; a wrong length is refused (returns false).
    bool SetPixels32(const std::vector<Color32>& pixels);
    bool SetPixels32(std::vector<Color32>&& pixels);
    bool SetPixels(const std::vector<Color>& pixels);
    const std::vector<Color32>& GetPixels32() const {
        EnsurePixels();
        ExpandAlpha();
        return pixels_;
    }
    void Fill(Color32 c);
    void Apply() { version_ = NextVersion(); }
    // Pixels made at first use: the source runs once, before the first read, write or upload of the
    // pixels, and fills the CPU copy (art is drawn when it is first shown or measured, not at load).
    // Until then the texture holds no pixel storage.
    void SetPixelSource(std::function<void(Texture2D&)> source);
    // As above, for pixels being made elsewhere (a worker): until ready() answers true the renderer
    // leaves the texture out of the frame rather than wait; a read of the pixels still waits.
    void SetPixelSource(std::function<void(Texture2D&)> source, std::function<bool()> ready);
    // Whether the renderer may upload the texture now without waiting for its pixels.
    bool readyToDraw() const { return !source_ || !ready_ || ready_(); }
    // Read-only art: once uploaded, the CPU copy goes. A texture with a pixel source makes it again
    // for its first read and from then on keeps only the alpha channel (all that hit tests and
    // bounds read); one without keeps the alpha from the start. Colour kept as alpha reads as
    // white. A write brings back a full copy; an upload to another renderer runs the source again.
    bool keepOnlyAlphaAfterUpload = false;
    // Never let go for being idle: uploaded ahead of need, it must still be there when needed.
    bool keepResident = false;
    // A texture of that size whose pixels the source makes at first use; nothing is allocated before.
    static std::shared_ptr<Texture2D> CreateWithPixelSource(int width, int height, std::function<void(Texture2D&)> source);
    bool hasPendingPixels() const { return static_cast<bool>(source_); }
    // Copies a block of the last rendered frame (screen pixels, y up) into the CPU copy at
    // (destX, destY). False without an open renderer; the parts outside either side are skipped.
    bool ReadPixels(int x, int y, int width, int height, int destX, int destY);

    // Changes with every Apply(); unique across all textures, so it names one set of pixels.
    uint64_t version() const { return version_; }
    // The renderer's texture for this one, uploaded when Apply() was called since.
    SDL_Texture* Native(SDL_Renderer* renderer, uint64_t rendererGeneration);

    // The renderer's copy of a texture no frame has drawn for this many frames is let go (the
    // software GL driver keeps every texture in the process): the next draw uploads it again from
    // the CPU copy. Art that kept only its alpha lets that go too and is made again by its pixel
    // source, as when it was first shown.
    static constexpr int64_t kIdleFramesBeforeRelease = 600;
    // Textures the renderer holds a copy of now, and their pixels in all.
    static int residentCount();
    static int64_t residentPixels();

private:
    static uint64_t NextVersion();
    struct Deferred {};
    Texture2D(int width, int height, Deferred);
    int Wrap(int v, int size) const;
    void EnsurePixels() const {
        if (source_) RunPixelSource();
        else if (pixelsLetGo_) RemakeLetGoPixels();
    }
    void RemakeLetGoPixels() const;
    void RunPixelSource() const;
    void ExpandAlpha() const {
        if (!alpha_.empty()) ExpandAlphaToPixels();
    }
    void ExpandAlphaToPixels() const;
    void KeepOnlyAlpha();
    mutable std::function<void(Texture2D&)> source_;
    mutable std::function<void(Texture2D&)> remake_;  // the source, after it ran
    std::function<bool()> ready_;
    std::function<bool()> remakeReady_;  // ready_, after the source ran
    int width_, height_;
    mutable std::vector<Color32> pixels_;
    mutable std::vector<uint8_t> alpha_;  // the CPU copy while only alpha is kept
    // No CPU copy at all after the upload (remake_ makes one); and whether a read asked for one.
    mutable bool pixelsLetGo_ = false;
    mutable bool pixelsRead_ = false;
    uint64_t version_ = NextVersion();
    SDL_Texture* native_ = nullptr;
    uint64_t nativeGeneration_ = 0;
    uint64_t nativeVersion_ = 0;
    // Textures with a renderer copy, linked through themselves so the bookkeeping never allocates.
    void LinkResident();
    void UnlinkResident();
    void ReleaseNative();
    static void ReleaseIdle(int64_t frame);
    Texture2D* prevResident_ = nullptr;
    Texture2D* nextResident_ = nullptr;
    bool resident_ = false;
    int64_t lastDrawnFrame_ = 0;
};

}  // namespace Engine
