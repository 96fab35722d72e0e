/*
 * Turns a string with optional colour tags into textured quads. The text is parsed into runs and
 * glyphs, the glyphs are measured and broken into lines, and each stretch of a run on a line
 * becomes one cached white texture that is tinted when drawn. Parsing, measuring and layout each
 * remember the inputs they last ran with and are redone only when these change; content_ counts
 * text changes and layoutVersion_ counts layouts, so the mesh key can stand on numbers instead of
 * comparing strings. Callers reach the layout through CurrentLayout, which refreshes it first.
 */
#include "engine/UI/Text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIState.h"

namespace Engine {

namespace {
constexpr const char* kEllipsis = "\xE2\x80\xA6";
constexpr uint32_t kEllipsisCodepoint = 0x2026;

// Identifies one rendered texture. The size is the raster size in screen pixels, so the same words
// at another canvas scale are a separate entry.
struct RunKey {
    uint64_t font;
    int size;
    bool bold;
    std::string text;
    bool operator<(const RunKey& o) const {
        return std::tie(font, size, bold, text) < std::tie(o.font, o.size, o.bold, o.text);
    }
};

// White run textures, tinted per vertex when drawn; one set per world. Once the set outgrows its
// budget, runs no text has drawn for a while go, so texts that change all the time (a timer, a
// balance) don't keep every number they ever showed. Live meshes keep theirs past a purge.
struct TextRunCache {
    struct Entry {
        std::shared_ptr<Texture2D> texture;
        int64_t lastUse = 0;
        size_t bytes = 0;
    };
    static constexpr size_t kBudgetBytes = size_t(8) << 20;  // CPU pixels; the driver's copy is about the same
    static constexpr int64_t kKeepFrames = 120;
    // Bounds the number of entries apart from their bytes, as thousands of tiny runs could stay
    // under the byte budget.
    static constexpr size_t kMaxRuns = 4096;
    std::map<RunKey, Entry> runs;
    size_t bytes = 0;
    // Total bytes above which the next new run triggers Trim; it never falls below the budget.
    size_t trimAt = kBudgetBytes;

    // Drops runs last used more than kKeepFrames ago: at frame 500 a run last used at 379 goes and
    // one from 380 stays. If 10 MiB remain, the next sweep waits until the total would pass 14
    // MiB.
    void Trim(int64_t now) {
        for (auto it = runs.begin(); it != runs.end();) {
            if (it->second.lastUse + kKeepFrames < now) {
                bytes -= it->second.bytes;
                it = runs.erase(it);
            } else {
                ++it;
            }
        }
        // Everything left is in use: grow the budget a step rather than sweep on every new run.
        trimAt = std::max(kBudgetBytes, bytes + kBudgetBytes / 2);
    }
};

// Returns the cached texture or renders and stores a new one. The result is null without a usable
// font, for empty text or when SDL fails; failures aren't stored, so the next call tries again.
std::shared_ptr<Texture2D> RunTexture(Font* font, int size, bool bold, const std::string& text) {
    auto& cache = World::Get().State<TextRunCache>();
    RunKey key{font ? font->id() : 0, size, bold, text};
    const int64_t now = Time::frameCount;
    if (auto it = cache.runs.find(key); it != cache.runs.end()) {
        it->second.lastUse = now;
        return it->second.texture;
    }
    TTF_Font* f = font ? font->Get(size, bold) : nullptr;
    if (!f || text.empty()) return nullptr;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return nullptr;
    // RGBA32 puts the bytes in R, G, B, A order on any platform, which is the order the copy loop
    // reads.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;
    auto tex = std::make_shared<Texture2D>(rgba->w, rgba->h);
    tex->name = "Text Run";
    // Runs are white, tinted when drawn: alpha is all the CPU copy needs to keep.
    tex->keepOnlyAlphaAfterUpload = true;
    std::vector<Color32> px(size_t(rgba->w) * size_t(rgba->h));
    SDL_LockSurface(rgba);
    // SDL's first row is the top one, while the pixel array starts at the bottom, so rows are
    // written in reverse. Rows are found by pitch because a surface may pad them beyond width * 4
    // bytes.
    for (int y = 0; y < rgba->h; ++y) {
        auto* row = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch);
        for (int x = 0; x < rgba->w; ++x)
            px[size_t(rgba->h - 1 - y) * size_t(rgba->w) + size_t(x)] =
                Color32{row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    tex->SetPixels32(px);
    const size_t bytes = px.size() * sizeof(Color32);
    // Trimmed before the new run is added, so the sweep sees only older entries.
    if (cache.bytes + bytes > cache.trimAt) cache.Trim(now);
    if (cache.runs.size() >= TextRunCache::kMaxRuns) {
        // Dropping the entries is enough: batches share ownership of the textures they draw.
        cache.runs.clear();
        cache.bytes = 0;
    }
    cache.runs[key] = {tex, now, bytes};
    cache.bytes += bytes;
    return tex;
}

// The codepoint starting at byte i and the byte after it; a broken sequence reads as U+FFFD.
uint32_t DecodeUtf8(const std::string& s, size_t i, size_t& next) {
    auto b = static_cast<unsigned char>(s[i]);
    // The lead byte gives the number of continuation bytes, or -1 if it can't start a sequence.
    // For C3 A9, one byte follows, and 3 << 6 | 0x29 gives U+00E9.
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    uint32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1Fu) : extra == 2 ? (b & 0x0Fu) : (b & 0x07u);
    // Moved on before any early return, so a caller's loop advances even on broken bytes.
    next = i + 1;
    if (extra < 0) return 0xFFFD;
    for (int k = 0; k < extra; ++k) {
        // next stays on the byte that broke the sequence, which is then decoded as a start of its
        // own.
        if (next >= s.size() || (static_cast<unsigned char>(s[next]) & 0xC0) != 0x80) return 0xFFFD;
        cp = cp << 6 | (static_cast<unsigned char>(s[next]) & 0x3Fu);
        ++next;
    }
    return cp;
}

// Rounds to a whole pixel size from 1 to 512: 12.5 becomes 13. NaN and infinity give 1, as they
// can't be rounded to an integer.
int ClampSize(float s) { return std::isfinite(s) ? std::clamp(int(std::lround(s)), 1, 512) : 1; }

const std::string kOutlineWidth = "_OutlineWidth", kOutlineColor = "_OutlineColor", kUnderlayOn = "UNDERLAY_ON",
                  kUnderlayColor = "_UnderlayColor", kUnderlayX = "_UnderlayOffsetX", kUnderlayY = "_UnderlayOffsetY";
}  // namespace

Text::Text() { raycastTarget = true; }

const std::shared_ptr<Material>& Text::defaultFontMaterial() {
    static const std::shared_ptr<Material> m = [] {
        auto mat = std::make_shared<Material>(Shader::Find("Quillfen/UI/Text"));
        mat->name = "DejaVuSans Material";
        return mat;
    }();
    return m;
}

// Gives a material this text may change. The shared default is copied first, or an outline set
// here would show on every text that uses it; a material of its own is returned as it is.
const std::shared_ptr<Material>& Text::fontMaterial() {
    if (!fontMaterial_ || fontMaterial_ == defaultFontMaterial()) {
        fontMaterial_ = Material::Copy(*defaultFontMaterial());
        fontMaterial_->name += " (Instance)";
    }
    return fontMaterial_;
}

const std::shared_ptr<Material>& Text::fontSharedMaterial() const {
    return fontMaterial_ ? fontMaterial_ : defaultFontMaterial();
}

void Text::SetOutlineWidth(float width) {
    auto& m = fontMaterial();
    // PopulateBatches draws the outline by this width alone, so 0 hides it whatever the keyword
    // says.
    m->SetFloat("_OutlineWidth", std::isfinite(width) ? std::max(0.f, width) : 0.f);
    if (width > 0) m->EnableKeyword("OUTLINE_ON");
}

void Text::SetOutlineColor(const Color& c) { fontMaterial()->SetColor("_OutlineColor", c); }

Font* Text::activeFont() const { return font ? font.get() : Font::Default().get(); }

// Splits the text wherever its colour changes. "a<color=X>b</color>c", with X a value ParseHex
// accepts, gives three runs, of which only b is tagged. Tags nest through the stack. Any other
// tag, a bad colour or a '<' without '>' stays in the text as written.
std::vector<Text::Run> Text::ParseRichText(const std::string& text, const Color& base, bool rich) {
    std::vector<Run> runs;
    std::vector<Color> stack;
    std::string current;
    auto flush = [&] {
        // Takes the colour from the top of the stack, so it must run before a tag pushes or pops.
        if (!current.empty()) runs.push_back({current, stack.empty() ? base : stack.back(), !stack.empty()});
        current.clear();
    };
    for (size_t i = 0; i < text.size();) {
        if (rich && text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                if (tag.rfind("color=", 0) == 0) {
                    std::string value = tag.substr(6);
                    if (!value.empty() && value.front() == '"' && value.back() == '"' && value.size() >= 2)
                        value = value.substr(1, value.size() - 2);
                    if (auto c = Color::ParseHex(value)) {
                        flush();
                        stack.push_back(*c);
                        i = close + 1;
                        continue;
                    }
                } else if (tag == "/color") {
                    flush();
                    // A closing tag with nothing open is removed from the text and changes no
                    // colour.
                    if (!stack.empty()) stack.pop_back();
                    i = close + 1;
                    continue;
                }
            }
        }
        current += text[i++];
    }
    flush();
    return runs;
}

void Text::SetText(std::string_view text) {
    // Setting the same text again leaves content_ alone, so the cached layout stays valid.
    if (text == text_) return;
    text_.assign(text);
    ++content_;
}

// Rebuilds plain_, the text without tags, and one glyph per codepoint with its byte range there
// and its run. Untagged runs get white only as a filler, as drawing uses the face colour for them;
// a change of colour needs no new parse.
void Text::EnsureParsed() {
    if (parsedContent_ == content_ && parsedRich_ == richText) return;
    parsedContent_ = content_;
    parsedRich_ = richText;
    plain_.clear();
    glyphs_.clear();
    runs_ = ParseRichText(text_, Color::white, richText);
    for (uint32_t r = 0; r < runs_.size(); ++r) {
        const std::string& t = runs_[r].text;
        for (size_t i = 0; i < t.size();) {
            size_t next;
            uint32_t cp = DecodeUtf8(t, i, next);
            // i and next are offsets within this run; plain_ doesn't hold the run yet, so its size
            // is where the run will begin.
            glyphs_.push_back({cp, uint32_t(plain_.size() + i), uint32_t(plain_.size() + next), r});
            i = next;
        }
        plain_ += t;
        runs_[r].text.clear();
    }
    // Toggling richText changes the glyphs while content_ stays the same, so the widths are marked
    // stale here.
    measuredContent_ = 0;
}

void Text::Measure(int px) {
    Font* f = activeFont();
    if (measuredContent_ == parsedContent_ && measuredFont_ == f->id() && measuredSize_ == px && measuredBold_ == bold)
        return;
    measuredContent_ = parsedContent_;
    measuredFont_ = f->id();
    measuredSize_ = px;
    measuredBold_ = bold;
    // Running sums, one entry more than there are glyphs: advances 5, 6, 4 give 0, 5, 11, 15, and
    // the last two glyphs take 15 - 5 = 10. This lets wrapping get the width of any stretch
    // without adding it up again.
    prefix_.resize(glyphs_.size() + 1);
    prefix_[0] = 0.f;
    for (size_t i = 0; i < glyphs_.size(); ++i) prefix_[i + 1] = prefix_[i] + f->Advance(glyphs_[i].codepoint, px, bold);
}

// Breaks the text into lines at one pixel size and notes whether they overflow the box. With
// applyOverflow false the lines are left whole, for callers that only want to know the size.
void Text::BuildLayout(int px, float maxWidth, float maxHeight, bool applyOverflow, Layout& layout) {
    Font* f = activeFont();
    EnsureParsed();
    Measure(px);
    layout.lines.clear();
    layout.pixelSize = px;
    layout.lineHeight = f->LineHeight(px, bold);
    layout.overflowed = false;
    const bool wrap = enableWordWrapping && maxWidth > 0 && std::isfinite(maxWidth);
    const uint32_t n = uint32_t(glyphs_.size());
    constexpr uint32_t kNone = UINT32_MAX;
    // Greedy word wrap, paragraph by paragraph. Each glyph is looked at a bounded number of
    // times, so the cost grows with the length of the text.
    for (uint32_t start = 0; start <= n;) {
        // The loop runs up to and including n, so empty text still gets one line and a final
        // newline adds an empty one.
        uint32_t end = start;
        while (end < n && glyphs_[end].codepoint != '\n') ++end;
        uint32_t lineStart = start;
        while (true) {
            if (!wrap || Span(lineStart, end) <= maxWidth) {
                layout.lines.push_back({lineStart, end, Span(lineStart, end), false});
                break;
            }
            // breakAt ends as the index of the first glyph that doesn't fit. That glyph may itself
            // be a space, which is then the break.
            uint32_t breakAt = lineStart, lastSpace = kNone;
            for (uint32_t i = lineStart; i < end; ++i) {
                if (glyphs_[i].codepoint == ' ') lastSpace = i;
                if (Span(lineStart, i + 1) > maxWidth) break;
                breakAt = i + 1;
            }
            // Prefers the last space over splitting a word. With glyphs 10 wide and 35 of room,
            // "aa bb" fits three glyphs, but the cut goes back to the space at 2, leaving "aa" and
            // "bb".
            uint32_t cut = lastSpace != kNone && lastSpace > lineStart && lastSpace <= breakAt ? lastSpace : breakAt;
            if (cut <= lineStart) cut = lineStart + 1;  // a glyph wider than the box still takes a line
            layout.lines.push_back({lineStart, cut, Span(lineStart, cut), false});
            lineStart = cut;
            while (lineStart < end && glyphs_[lineStart].codepoint == ' ') ++lineStart;
            // Only spaces were left after the break, so no empty line is added for them.
            if (lineStart >= end) break;
        }
        start = end + 1;
    }
    float widest = 0.f;
    for (auto& l : layout.lines) widest = std::max(widest, l.width);
    // Half a unit of slack keeps rounding in the rectangle's size from counting as overflow.
    layout.overflowed = layout.lines.size() * layout.lineHeight > maxHeight + 0.5f || widest > maxWidth + 0.5f;
    if (!applyOverflow || !layout.overflowed || overflowMode == TextOverflow::Overflow) return;

    // A height of 50 with lines of 20 keeps floor(50.5 / 20) = 2 lines. At least one is kept
    // however low the box is, so back() below has a line to return.
    size_t fit = std::max<size_t>(1, size_t(std::floor((maxHeight + 0.5f) / std::max(1.f, layout.lineHeight))));
    bool cutLines = fit < layout.lines.size();
    if (cutLines) layout.lines.resize(fit);
    if (overflowMode == TextOverflow::Ellipsis) {
        Line& last = layout.lines.back();
        // The ellipsis goes on the last line kept, either because lines below it were cut or
        // because it is too wide itself.
        if (cutLines || last.width > maxWidth) {
            float ell = f->Advance(kEllipsisCodepoint, px, bold);
            // Drop codepoints from the end until the line and its ellipsis fit.
            while (last.end > last.begin && Span(last.begin, last.end) + ell > maxWidth) --last.end;
            last.ellipsis = true;
            last.width = Span(last.begin, last.end) + ell;
        }
    }
}

// Gathers what the layout depends on. A new setting that affects line breaks or size must be added
// here, or CurrentLayout goes on returning the old result.
Text::LayoutInputs Text::InputsFor(float width, float height) const {
    LayoutInputs in;
    in.content = content_;
    in.font = activeFont()->id();
    in.pixelSize = ClampSize(fontSize);
    in.sizeMin = ClampSize(fontSizeMin);
    in.sizeMax = ClampSize(fontSizeMax);
    in.bold = bold;
    in.wrap = enableWordWrapping;
    in.rich = richText;
    in.autoSize = enableAutoSizing;
    in.overflow = overflowMode;
    in.width = width;
    in.height = height;
    return in;
}

// Returns the layout for the present rectangle and settings. The reference is to a member that the
// next rebuild overwrites.
const Text::Layout& Text::CurrentLayout() {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    LayoutInputs inputs = InputsFor(r.width, r.height);
    if (haveLayout_ && inputs == layoutInputs_) return layout_;
    if (enableAutoSizing) {
        int lo = std::min(inputs.sizeMin, inputs.sizeMax), hi = std::max(inputs.sizeMin, inputs.sizeMax);
        // The largest size that fits; the smallest when none does.
        int best = lo;
        while (lo <= hi) {
            // Halves the range of sizes, taking it that if one size fits the smaller ones do too.
            // From 10 to 20 it tries 15 first, then searches 16 to 20 if that fits or 10 to 14 if
            // not.
            int mid = (lo + hi) / 2;
            BuildLayout(mid, r.width, r.height, false, scratch_);
            if (!scratch_.overflowed)
                best = mid, lo = mid + 1;
            else
                hi = mid - 1;
        }
        // Built again, as the last size tried need not be the best one and the trials left out the
        // overflow handling.
        BuildLayout(best, r.width, r.height, true, layout_);
    } else {
        BuildLayout(inputs.pixelSize, r.width, r.height, true, layout_);
    }
    layoutInputs_ = inputs;
    haveLayout_ = true;
    ++layoutVersion_;
    return layout_;
}

float Text::fontSizeUsed() { return float(CurrentLayout().pixelSize); }

// Measures the text in unlimited height without touching layout_. With auto sizing it uses the
// largest size allowed. Three lines of height 20 give a y of 60.
Vector2 Text::GetPreferredValues(float maxWidth) {
    LayoutInputs inputs = InputsFor(maxWidth, 0.f);
    inputs.pixelSize = enableAutoSizing ? inputs.sizeMax : inputs.pixelSize;
    // Settings that can't change the result are set to fixed values, so requests that differ only
    // in them share a cache entry.
    inputs.autoSize = false;
    inputs.overflow = TextOverflow::Overflow;
    inputs.sizeMin = inputs.sizeMax = 0;
    for (const Preferred& p : preferred_)
        if (p.valid && p.inputs == inputs) return p.size;
    BuildLayout(inputs.pixelSize, maxWidth, 1e9f, false, scratch_);
    float w = 0.f;
    for (auto& line : scratch_.lines) w = std::max(w, line.width);
    Preferred& slot = preferred_[nextPreferred_];
    // Two slots used in turn, so a caller that switches between two widths doesn't measure on
    // every call.
    nextPreferred_ = 1 - nextPreferred_;
    slot = {inputs, true, {w, scratch_.lines.size() * scratch_.lineHeight}};
    return slot.size;
}

float Text::preferredHeight() {
    RectTransform* rt = rectTransform();
    // Without wrapping the width has no effect on the height, so a huge one stands in for it.
    return GetPreferredValues(rt && enableWordWrapping ? rt->rect().width : 1e9f).y;
}

// Gives the text as laid out: tags removed, wrapped lines separated by newlines, cut lines left
// out and the ellipsis included.
std::string Text::GetParsedText() {
    std::string out;
    const Layout& l = CurrentLayout();
    for (size_t i = 0; i < l.lines.size(); ++i) {
        if (i) out += '\n';
        const Line& line = l.lines[i];
        // An empty line has no last glyph to take a byte range from.
        if (line.end > line.begin)
            out.append(plain_, glyphs_[line.begin].byteBegin, glyphs_[line.end - 1].byteEnd - glyphs_[line.begin].byteBegin);
        if (line.ellipsis) out += kEllipsis;
    }
    return out;
}

int Text::lineCount() { return int(CurrentLayout().lines.size()); }

void Text::AppendLayoutKey(std::vector<uint64_t>& key) const {
    key.push_back(content_);
    key.push_back(activeFont()->id());
    AppendKey(key, fontSize), AppendKey(key, fontSizeMin), AppendKey(key, fontSizeMax);
    // One bit per flag: bold and richText alone give 1 | 4 = 5.
    key.push_back(uint64_t(bold) | uint64_t(enableWordWrapping) << 1 | uint64_t(richText) << 2 |
                  uint64_t(enableAutoSizing) << 3);
}

float Text::rasterScale() const {
    // Glyphs are drawn at the screen's pixel size: the font size times the root canvas's scale.
    float scale = 1.f;
    // The climb doesn't stop at the first canvas, so the outermost enabled one sets the scale.
    for (Transform* t = transform(); t; t = t->parent())
        if (Canvas* c = UIState::Node(t->gameObject()).canvas; c && c->enabled()) scale = c->scaleFactor();
    return std::isfinite(scale) && scale > 1e-3f ? scale : 1.f;
}

void Text::AppendMeshKey(std::vector<uint64_t>& key) {
    // Must come first: it brings layoutVersion_ up to date, and that number stands for the text,
    // font and size in the key.
    CurrentLayout();
    key.push_back(layoutVersion_);
    key.push_back(uint64_t(alignment));
    AppendKey(key, rasterScale());
    const auto& mat = fontSharedMaterial();
    AppendKey(key, mat.get());
    // The values go in beside the pointer because a material can change while its address stays
    // the same.
    AppendKey(key, mat->GetFloat(kOutlineWidth));
    AppendKey(key, mat->GetColor(kOutlineColor));
    key.push_back(mat->IsKeywordEnabled(kUnderlayOn) ? 1u : 0u);
    AppendKey(key, mat->GetColor(kUnderlayColor));
    AppendKey(key, mat->GetFloat(kUnderlayX));
    AppendKey(key, mat->GetFloat(kUnderlayY));
}

namespace {
// One piece of text waiting to be drawn, with its corners in the rectangle's local space.
struct Placed {
    std::shared_ptr<Texture2D> tex;
    Vector2 min, max;
    Color color;
};
}  // namespace

void Text::PopulateBatches(std::vector<MeshBatch>& batches) {
    // The batches keep their storage from the last build: a number that changes every frame
    // rebuilds its mesh without going to the allocator.
    size_t used = 0;
    RectTransform* rt = rectTransform();
    if (!rt || text_.empty()) {
        batches.clear();
        return;
    }
    const Layout& layout = CurrentLayout();
    Rect r = rt->rect();
    // The alignment number holds the column in its remainder and the row in its quotient: 5 gives
    // h = 2 and v = 1, right and middle.
    int h = int(alignment) % 3, v = int(alignment) / 3;
    float total = layout.lines.size() * layout.lineHeight;
    float top = v == 0 ? r.yMax() : v == 1 ? r.center().y + total * 0.5f : r.yMin() + total;
    const auto& mat = fontSharedMaterial();
    // Outline and underlay sizes are in tenths of the font size, so they grow with the text: at
    // size 40, a width of 0.2 gives 0.8 units.
    float unit = layout.pixelSize * 0.1f;
    float outline = mat->GetFloat(kOutlineWidth) * unit;
    bool underlay = mat->IsKeywordEnabled(kUnderlayOn) && mat->GetColor(kUnderlayColor).a > 0;
    Vector2 underlayOffset{mat->GetFloat(kUnderlayX) * unit, mat->GetFloat(kUnderlayY) * unit};
    Color face = color();
    Font* font = activeFont();
    const float scale = rasterScale();
    // Size 20 on a canvas scaled by 1.5 is rendered at 30 pixels.
    const int rasterSize = ClampSize(float(layout.pixelSize) * scale);

    // A scratch list kept between builds, emptied at the end so it holds no texture.
    thread_local std::vector<Placed> placed;
    placed.clear();
    auto place = [&](const std::string& text, uint32_t run, float& x, float yTop, float width) {
        if (auto tex = RunTexture(font, rasterSize, bold, text)) {
            const Run* style = run < runs_.size() ? &runs_[run] : nullptr;
            // A tagged run keeps its own colour but fades with the text: alpha 0.5 under a face
            // alpha of 0.8 gives 0.4.
            Color c = style && style->tagged ? style->color.WithAlpha(style->color.a * face.a) : face;
            // One texel per screen pixel: the run's texture shrinks back by the canvas scale.
            float w = float(tex->width()) / scale, hgt = float(tex->height()) / scale;
            // On a small screen the glyphs are drawn at a rounded, hinted pixel size that runs wider
            // than the layout measured; the run is narrowed to its measured room so that it never
            // spills out of its rectangle.
            if (width > 0.f && w > width) w = width;
            placed.push_back({tex, {x, yTop - hgt}, {x + w, yTop}, c});
        }
        // Moves on even when there was no texture, so the pieces after it keep their places.
        x += width;
    };
    std::string runText;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const Line& line = layout.lines[i];
        float x = h == 0 ? r.xMin() : h == 1 ? r.center().x - line.width * 0.5f : r.xMax() - line.width;
        float yTop = top - float(i) * layout.lineHeight;
        for (uint32_t g = line.begin; g < line.end;) {
            // Neighbouring glyphs of one run share a texture; a run that wraps gives one piece on
            // each line.
            uint32_t e = g + 1;
            while (e < line.end && glyphs_[e].run == glyphs_[g].run) ++e;
            runText.assign(plain_, glyphs_[g].byteBegin, glyphs_[e - 1].byteEnd - glyphs_[g].byteBegin);
            place(runText, glyphs_[g].run, x, yTop, Span(g, e));
            g = e;
        }
        if (line.ellipsis) {
            // The ellipsis takes the style of the glyph before it. On an emptied line the index is
            // out of range on purpose, which makes place use the face colour.
            uint32_t run = line.end > line.begin ? glyphs_[line.end - 1].run : UINT32_MAX;
            place(kEllipsis, run, x, yTop, font->Advance(kEllipsisCodepoint, layout.pixelSize, bold));
        }
    }
    auto emit = [&](const Placed& p, Vector2 offset, const Color& c) {
        MeshBatch& b = used < batches.size() ? batches[used] : batches.emplace_back();
        ++used;
        b.mesh.Clear();
        b.texture = p.tex.get();
        // The batch owns a share of the texture, so a purge of the cache can't free it while the
        // mesh is in use.
        b.keepAlive = p.tex;
        b.mesh.AddRect(p.min + offset, p.max + offset, {0.f, 0.f}, {1.f, 1.f}, c);
    };
    // Each pass covers all the pieces before the next begins. Done piece by piece, the outline of
    // one run would come after the face of its neighbour.
    if (underlay) {
        Color uc = mat->GetColor(kUnderlayColor);
        for (auto& p : placed) emit(p, underlayOffset, uc.WithAlpha(uc.a * p.color.a));
    }
    if (outline > 0) {
        Color oc = mat->GetColor(kOutlineColor);
        // 0.7071 on both axes makes a step of length 1, so the diagonal copies lie as far out as
        // the straight ones.
        const Vector2 dirs[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7071f, 0.7071f}, {-0.7071f, 0.7071f},
                                 {0.7071f, -0.7071f}, {-0.7071f, -0.7071f}};
        for (auto& p : placed)
            for (Vector2 d : dirs) emit(p, d * outline, oc.WithAlpha(oc.a * p.color.a));
    }
    for (auto& p : placed) emit(p, {0.f, 0.f}, p.color);
    // Drops batches left over from a build that needed more.
    batches.resize(used);
    placed.clear();
}

}  // namespace Engine
