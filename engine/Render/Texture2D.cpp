/*
 * Keeps a texture's pixels on the CPU and hands SDL a copy when a frame draws it. The CPU side
 * rests in one of four states: pending (source_ set), full colour (pixels_), alpha alone (alpha_)
 * or let go (pixelsLetGo_ with remake_); reads and writes call EnsurePixels() first to leave the
 * pending and let-go states. Writes change the CPU copy, Apply() gives it a new version, and
 * Native() uploads when that differs from the version last uploaded. Textures with an SDL copy sit
 * on one linked list, which Native() sweeps now and then for idle ones.
 */
#include "engine/Render/Texture2D.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/Core/Time.h"
#include "engine/Render/Renderer.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Engine {
namespace {

// Newest first. These plain globals are shared by all textures and take no lock, so linking,
// unlinking and sweeping belong on one thread.
Texture2D* residentHead = nullptr;
int residentTextures = 0;
int64_t residentPixelCount = 0;
int64_t lastIdleSweep = 0;
// How often the resident list is walked for idle textures.
constexpr int64_t kIdleSweepFrames = 60;

// A texture's pixels are allocated at the first write that needs them (see RunPixelSource).
void EnsureStorage(std::vector<Color32>& pixels, const std::vector<uint8_t>& alpha, int width, int height) {
    if (pixels.empty() && alpha.empty()) pixels.assign(size_t(width) * size_t(height), Color32());
}

}  // namespace

// Counts from 1, so 0 in nativeVersion_ can stand for nothing uploaded. Relaxed order is enough,
// as the number has to be unique but orders no other memory.
uint64_t Texture2D::NextVersion() {
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// pixels_ is sized from the clamped members, which are initialised first because the class
// declares them first: (0, 5) gives 1 x 5 and five pixels.
Texture2D::Texture2D(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)), pixels_(size_t(width_) * size_t(height_)) {}

Texture2D::~Texture2D() { ReleaseNative(); }

int Texture2D::residentCount() { return residentTextures; }

int64_t Texture2D::residentPixels() { return residentPixelCount; }

// Pushes at the head. The guard keeps a second call from counting the texture twice, and the size
// is fixed after construction, so unlinking subtracts exactly what was added here.
void Texture2D::LinkResident() {
    if (resident_) return;
    resident_ = true;
    prevResident_ = nullptr;
    nextResident_ = residentHead;
    if (residentHead) residentHead->prevResident_ = this;
    residentHead = this;
    ++residentTextures;
    residentPixelCount += int64_t(width_) * height_;
}

void Texture2D::UnlinkResident() {
    if (!resident_) return;
    resident_ = false;
    if (prevResident_) prevResident_->nextResident_ = nextResident_;
    else residentHead = nextResident_;
    if (nextResident_) nextResident_->prevResident_ = prevResident_;
    prevResident_ = nextResident_ = nullptr;
    --residentTextures;
    residentPixelCount -= int64_t(width_) * height_;
}

// Also works without an SDL copy. SDL destroys a renderer's textures along with it, so the handle
// is destroyed here only while its own renderer is live.
void Texture2D::ReleaseNative() {
    UnlinkResident();
    if (native_ && Renderer::IsLive(nativeGeneration_)) SDL_DestroyTexture(native_);
    native_ = nullptr;
    nativeVersion_ = 0;
}

void Texture2D::ReleaseIdle(int64_t frame) {
    // After a sweep at frame 120, frames 121 to 179 return here and 180 sweeps. A frame number
    // below the last one sweeps at once and resets the mark.
    if (frame - lastIdleSweep < kIdleSweepFrames && frame >= lastIdleSweep) return;
    lastIdleSweep = frame;
    int64_t released = 0;
    for (Texture2D* t = residentHead; t;) {
        // Read before the release, which clears the link.
        Texture2D* next = t->nextResident_;
        // Last drawn at frame 100, a texture stays through 700 and goes at the first sweep from
        // 701 on.
        if (!t->keepResident && frame - t->lastDrawnFrame_ > kIdleFramesBeforeRelease) {
            released += int64_t(t->width_) * t->height_;
            t->ReleaseNative();
            // Without full colour on the CPU the next upload needs the source, so the texture
            // becomes pending again, together with its ready check.
            if ((!t->alpha_.empty() || t->pixelsLetGo_) && t->remake_) {
                std::vector<uint8_t>().swap(t->alpha_);
                t->pixelsLetGo_ = false;
                t->source_ = std::move(t->remake_);
                t->ready_ = std::move(t->remakeReady_);
                // A moved-from std::function is in an unspecified state, so it is emptied
                // explicitly.
                t->remake_ = nullptr;
                t->remakeReady_ = nullptr;
            }
        }
        t = next;
    }
#if defined(__GLIBC__)
    // The driver's copies of small textures sit in the heap: hand what they freed back.
    if (released >= (int64_t(1) << 18)) malloc_trim(0);
#endif
}

// The double remainder handles negatives, as C++ keeps the sign: in a width of 4, -1 gives -1,
// then 3, then 3. Clamp turns the same -1 into 0.
int Texture2D::Wrap(int v, int size) const {
    if (wrapMode == TextureWrapMode::Repeat) return ((v % size) + size) % size;
    return std::clamp(v, 0, size - 1);
}

Texture2D::Texture2D(int width, int height, Deferred) : width_(std::max(1, width)), height_(std::max(1, height)) {}

std::shared_ptr<Texture2D> Texture2D::CreateWithPixelSource(int width, int height, std::function<void(Texture2D&)> source) {
    std::shared_ptr<Texture2D> texture(new Texture2D(width, height, Deferred{}));
    texture->source_ = std::move(source);
    if (!texture->source_) texture->pixels_.assign(size_t(texture->width_) * size_t(texture->height_), Color32());
    return texture;
}

void Texture2D::SetPixelSource(std::function<void(Texture2D&)> source) { SetPixelSource(std::move(source), nullptr); }

// A new source makes the present pixels stale, so both copies are freed.
void Texture2D::SetPixelSource(std::function<void(Texture2D&)> source, std::function<bool()> ready) {
    source_ = std::move(source);
    ready_ = source_ ? std::move(ready) : nullptr;
    if (source_) {
        std::vector<Color32>().swap(pixels_);
        std::vector<uint8_t>().swap(alpha_);
    }
}

void Texture2D::RunPixelSource() const {
    // Taken out first, so the source's own writes don't run it again.
    auto source = std::move(source_);
    source_ = nullptr;
    auto& self = const_cast<Texture2D&>(*this);
    // Overwritten only when there is one: a rerun from remake_ has no ready_, and the check saved
    // earlier must last for the next idle release.
    if (self.ready_) self.remakeReady_ = std::move(self.ready_);
    self.ready_ = nullptr;
    // Cleared before the source runs, as its writes pass through EnsurePixels() and ExpandAlpha():
    // old alpha would otherwise be expanded to white.
    pixelsLetGo_ = false;
    std::vector<uint8_t>().swap(alpha_);
    // Storage comes with the source's first write, so a source that hands over a whole buffer
    // doesn't pay for a cleared one first.
    self.pixels_.clear();
    source(self);
    // A source that wrote nothing still leaves a full, cleared buffer to index.
    EnsureStorage(self.pixels_, alpha_, width_, height_);
    remake_ = std::move(source);
}

void Texture2D::RemakeLetGoPixels() const {
    // The same pixels the renderer holds: its upload stays current.
    const uint64_t version = version_;
    // From now on Native() keeps the alpha after an upload instead of nothing. Writes come through
    // here too and count as reads.
    pixelsRead_ = true;
    source_ = std::move(remake_);
    remake_ = nullptr;
    RunPixelSource();
    // The source may call Apply(), which would force an upload of identical pixels, so the saved
    // version is put back.
    if (native_ && nativeVersion_ == version) const_cast<Texture2D&>(*this).version_ = version;
}

void Texture2D::ExpandAlphaToPixels() const {
    pixels_.resize(alpha_.size());
    for (size_t i = 0; i < alpha_.size(); ++i) pixels_[i] = Color32(255, 255, 255, alpha_[i]);
    std::vector<uint8_t>().swap(alpha_);
}

// Leaves one byte per pixel instead of four. The swap with an empty vector gives the memory back,
// which clear() would not.
void Texture2D::KeepOnlyAlpha() {
    alpha_.resize(pixels_.size());
    for (size_t i = 0; i < pixels_.size(); ++i) alpha_[i] = pixels_[i].a;
    std::vector<Color32>().swap(pixels_);
}

// Answers from alpha without expanding it, so a hit test doesn't bring the colour buffer back. In
// a width of 4 under Repeat, (-1, 2) reads index 2 * 4 + 3 = 11.
Color32 Texture2D::GetPixel32(int x, int y) const {
    EnsurePixels();
    if (!alpha_.empty())
        return Color32(255, 255, 255, alpha_[size_t(Wrap(y, height_)) * size_t(width_) + size_t(Wrap(x, width_))]);
    return pixels_[size_t(Wrap(y, height_)) * size_t(width_) + size_t(Wrap(x, width_))];
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // Converting NaN or infinity to int is undefined behaviour.
    if (!std::isfinite(u) || !std::isfinite(v)) return Color::clear;
    // Texel centres lie at half steps. With width 4, u = 0.5 gives fx = 1.5, an even mix of
    // columns 1 and 2; u = 0 gives -0.5, and Wrap() resolves column -1.
    float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
    int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    Color a = Color::Lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    Color b = Color::Lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::Lerp(a, b, ty);
}

// The copy is made whole before the range check, so an ignored write still runs a pending source.
void Texture2D::SetPixel32(int x, int y, Color32 c) {
    EnsurePixels();
    ExpandAlpha();
    EnsureStorage(pixels_, alpha_, width_, height_);
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[size_t(y) * size_t(width_) + size_t(x)] = c;
}

void Texture2D::SetPixel(int x, int y, const Color& c) { SetPixel32(x, y, c.ToColor32()); }

// A pending source runs even though its result is replaced: left pending, it would overwrite these
// pixels later.
bool Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
    EnsurePixels();
    ExpandAlpha();
    if (pixels.size() != size_t(width_) * size_t(height_)) return false;
    pixels_ = pixels;
    return true;
}

// Takes over the caller's buffer; when the length is refused, the caller's vector is untouched.
bool Texture2D::SetPixels32(std::vector<Color32>&& pixels) {
    EnsurePixels();
    ExpandAlpha();
    if (pixels.size() != size_t(width_) * size_t(height_)) return false;
    pixels_ = std::move(pixels);
    return true;
}

bool Texture2D::SetPixels(const std::vector<Color>& pixels) {
    EnsurePixels();
    ExpandAlpha();
    // A source writing through here starts with no storage, and the length check below needs it.
    EnsureStorage(pixels_, alpha_, width_, height_);
    if (pixels.size() != pixels_.size()) return false;
    std::transform(pixels.begin(), pixels.end(), pixels_.begin(), [](const Color& c) { return c.ToColor32(); });
    return true;
}

void Texture2D::Fill(Color32 c) {
    EnsurePixels();
    ExpandAlpha();
    EnsureStorage(pixels_, alpha_, width_, height_);
    std::fill(pixels_.begin(), pixels_.end(), c);
}

// Pixels copied before the renderer closed stay written, and Apply() is left to the caller.
bool Texture2D::ReadPixels(int x, int y, int width, int height, int destX, int destY) {
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            auto pixel = Renderer::ReadScreenPixel(x + col, y + row);
            if (!pixel) {
                if (!Renderer::isOpen()) return false;
                continue;
            }
            SetPixel32(destX + col, destY + row, *pixel);
        }
    }
    return Renderer::isOpen();
}

SDL_Texture* Texture2D::Native(SDL_Renderer* renderer, uint64_t generation) {
    if (!renderer) return nullptr;
    if (source_) RunPixelSource();
    // Marked before the sweep, so the texture about to be drawn has age 0 and survives it.
    lastDrawnFrame_ = Time::frameCount;
    ReleaseIdle(lastDrawnFrame_);
    // Made by another renderer: free it there if that one still exists (else it went with it).
    if (native_ && nativeGeneration_ != generation) ReleaseNative();
    if (!native_) {
        native_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width_, height_);
        // Not linked yet, so a failure leaves nothing to undo and the next draw tries again.
        if (!native_) return nullptr;
        SDL_SetTextureBlendMode(native_, SDL_BLENDMODE_BLEND);
        LinkResident();
        nativeGeneration_ = generation;
        nativeVersion_ = 0;
    }
    if (nativeVersion_ != version_) {
        if ((!alpha_.empty() || pixelsLetGo_) && remake_) {
            // The colour went after the last upload: make the pixels again.
            source_ = std::move(remake_);
            remake_ = nullptr;
            RunPixelSource();
        }
        // Alpha with no source to run again is uploaded as white with that alpha.
        ExpandAlpha();
        if (keepOnlyAlphaAfterUpload) {
            // Its colour is dropped after this anyway: flip in place, no scratch copy.
            for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom)
                std::swap_ranges(pixels_.begin() + long(top) * width_, pixels_.begin() + long(top + 1) * width_,
                                 pixels_.begin() + long(bottom) * width_);
            SDL_UpdateTexture(native_, nullptr, pixels_.data(), width_ * 4);
        } else {
            // SDL rows run top-down, ours bottom-up. The scratch rows are kept, so a texture that
            // changes every frame (a counter's text) costs no allocation once they are big enough.
            static std::vector<Color32> flipped;
            flipped.resize(pixels_.size());
            for (int y = 0; y < height_; ++y)
                std::copy_n(pixels_.begin() + long(y) * width_, width_, flipped.begin() + long(height_ - 1 - y) * width_);
            SDL_UpdateTexture(native_, nullptr, flipped.data(), width_ * 4);
        }
        // Set along with an upload, so a changed filterMode shows after the next Apply().
        SDL_SetTextureScaleMode(native_, filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        // Taken now, not at the top: a source run above may have called Apply().
        nativeVersion_ = version_;
        if (keepOnlyAlphaAfterUpload && remake_ && !pixelsRead_) {
            // Nothing has read it: its source makes the pixels again if something does.
            std::vector<Color32>().swap(pixels_);
            pixelsLetGo_ = true;
        } else if (keepOnlyAlphaAfterUpload) {
            // Rows were flipped for the upload; alpha is kept in our own row order.
            alpha_.resize(pixels_.size());
            // Uploaded row 0 is our row height_ - 1: at height 3, rows 0, 1, 2 go back to 2, 1, 0.
            for (int y = 0; y < height_; ++y)
                for (int x = 0; x < width_; ++x)
                    alpha_[size_t(height_ - 1 - y) * size_t(width_) + size_t(x)] = pixels_[size_t(y) * size_t(width_) + size_t(x)].a;
            std::vector<Color32>().swap(pixels_);
        }
    } else if (keepOnlyAlphaAfterUpload && alpha_.empty() && !pixelsLetGo_) {
        // A full copy brought back by a read goes again once the GPU has it.
        KeepOnlyAlpha();
    }
    return native_;
}

}  // namespace Engine
