#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Image.h"

namespace Quillfen::UI {

// Gets screens the player has not opened yet ready to draw, a little in each frame once the
// launch has settled: every graphic's mesh made (the text's glyph textures), and every texture
// uploaded and drawn once, unseen, so the software GL driver's first use of them is not paid in
// the frame that opens the screen. Art that its workers are still drawing waits for a later frame
// (the screen shows its placeholder until then, as always). Nothing in a run that shows no frames.
// Only small textures are warmed (texts, icons, frames), so memory stays as it was.
class ScreenArtWarmup : public Engine::Component {
public:
    // Adds a screen's root (closed or not); a root already watched is not added twice.
    void Watch(Engine::GameObject* screenRoot);
    // A large texture on an open screen: the image is left out (as art still being drawn is) until
    // its texture has been handed to the driver, one or two a frame from the next frame on, so the
    // frame that opens the screen takes none of them. Nothing when it is small, already handed over, or no frames
    // are drawn.
    void HoldUntilWarm(Engine::Image* image);
    // Everything watched so far has been handed to the driver.
    bool done() const { return pending_.empty() && !collect_ && held_.empty(); }
    size_t texturesWarmed() const { return warmed_.size(); }

    // Unscaled seconds after this component's first frame before it starts, and the wall time it
    // may take in a frame (at least one graphic a frame goes through).
    static inline double startDelaySeconds = 1.0;
    static inline double frameBudgetSeconds = 0.002;
    // Larger textures (whole character sheets) are left to the opening: the driver would keep a
    // copy of each in memory for every run, opened or not.
    static inline int largestWarmedPixels = 512 * 512;

    void LateUpdate() override;

private:
    // True when the graphic's textures are all drawn once; false to try it again later.
    bool Warm(Engine::Graphic& graphic);
    // Uploads and draws the texture once, unseen; false while its pixels are still being made.
    bool WarmTexture(Engine::Texture2D& texture);
    bool Warmed(const Engine::Texture2D* texture) const;
    static bool Drawing();

    std::vector<Engine::Ref<Engine::GameObject>> roots_;
    std::vector<Engine::Ref<Engine::Graphic>> pending_;
    struct Held {
        Engine::Ref<Engine::Image> image;
        int64_t since = 0;  // the frame it was held in
    };
    std::vector<Held> held_;
    std::vector<const Engine::Texture2D*> warmed_;
    bool collect_ = false;
    double startAt_ = -1;
};

}  // namespace Quillfen::UI
