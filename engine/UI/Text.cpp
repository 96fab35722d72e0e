#include "engine/UI/Text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "engine/UI/RectTransform.h"

namespace Engine {

namespace {
constexpr const char* kEllipsis = "\xE2\x80\xA6";

struct RunKey {
    const Font* font;
    int size;
    bool bold;
    std::string text;
    bool operator<(const RunKey& o) const {
        return std::tie(font, size, bold, text) < std::tie(o.font, o.size, o.bold, o.text);
    }
};

// White run textures, tinted per vertex when drawn. Live meshes keep theirs past a purge.
std::shared_ptr<Texture2D> RunTexture(Font* font, int size, bool bold, const std::string& text) {
    static std::map<RunKey, std::shared_ptr<Texture2D>> cache;
    RunKey key{font, size, bold, text};
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    TTF_Font* f = font ? font->Get(size, bold) : nullptr;
    if (!f || text.empty()) return nullptr;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;
    auto tex = std::make_shared<Texture2D>(rgba->w, rgba->h);
    tex->name = "Text Run";
    std::vector<Color32> px(size_t(rgba->w) * size_t(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        auto* row = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch);
        for (int x = 0; x < rgba->w; ++x)
            px[size_t(rgba->h - 1 - y) * size_t(rgba->w) + size_t(x)] =
                Color32{row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    tex->SetPixels32(px);
    if (cache.size() > 4096) cache.clear();
    cache[key] = tex;
    return tex;
}

size_t NextCodepoint(const std::string& s, size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}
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
    m->SetFloat("_OutlineWidth", std::isfinite(width) ? std::max(0.f, width) : 0.f);
    if (width > 0) m->EnableKeyword("OUTLINE_ON");
}

void Text::SetOutlineColor(const Color& c) { fontMaterial()->SetColor("_OutlineColor", c); }

Font* Text::activeFont() const { return font ? font.get() : Font::Default().get(); }

std::vector<Text::Run> Text::ParseRichText(const std::string& text, const Color& base, bool rich) {
    std::vector<Run> runs;
    std::vector<Color> stack;
    std::string current;
    auto flush = [&] {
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

std::string Text::Signature() {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    std::ostringstream s;
    s << text_ << '\x1f' << activeFont() << ',' << fontSize << ',' << bold << ',' << int(alignment) << ','
      << enableWordWrapping << ',' << int(overflowMode) << ',' << richText << ',' << enableAutoSizing << ','
      << fontSizeMin << ',' << fontSizeMax << ',' << r.width << ',' << r.height;
    return s.str();
}

Text::Layout Text::BuildLayout(int px, float maxWidth, float maxHeight, bool applyOverflow) {
    Font* f = activeFont();
    Layout layout;
    layout.pixelSize = px;
    layout.lineHeight = f->LineHeight(px, bold);
    // One entry per codepoint, with its colour.
    struct Glyph {
        std::string cp;
        Color color;
        bool tagged;
    };
    std::vector<Glyph> glyphs;
    for (const Run& run : ParseRichText(text_, Color::white, richText))
        for (size_t i = 0; i < run.text.size();) {
            size_t j = NextCodepoint(run.text, i);
            glyphs.push_back({run.text.substr(i, j - i), run.color, run.tagged});
            i = j;
        }
    auto makeLine = [&](size_t b, size_t e) {
        Line line;
        for (size_t i = b; i < e; ++i) {
            if (line.runs.empty() || !(line.runs.back().color == glyphs[i].color) ||
                line.runs.back().tagged != glyphs[i].tagged)
                line.runs.push_back({"", glyphs[i].color, glyphs[i].tagged});
            line.runs.back().text += glyphs[i].cp;
        }
        for (const Run& r : line.runs) line.width += f->Width(r.text, px, bold);
        return line;
    };
    const bool wrap = enableWordWrapping && maxWidth > 0 && std::isfinite(maxWidth);
    size_t start = 0;
    while (start <= glyphs.size()) {
        size_t end = start;
        while (end < glyphs.size() && glyphs[end].cp != "\n") ++end;
        // Greedy word wrap inside this paragraph.
        size_t lineStart = start;
        while (true) {
            if (!wrap || makeLine(lineStart, end).width <= maxWidth) {
                layout.lines.push_back(makeLine(lineStart, end));
                break;
            }
            size_t breakAt = lineStart, lastSpace = std::string::npos;
            for (size_t i = lineStart; i < end; ++i) {
                if (glyphs[i].cp == " ") lastSpace = i;
                if (makeLine(lineStart, i + 1).width > maxWidth) break;
                breakAt = i + 1;
            }
            size_t cut = lastSpace != std::string::npos && lastSpace > lineStart && lastSpace <= breakAt ? lastSpace : breakAt;
            if (cut <= lineStart) cut = lineStart + 1;  // a glyph wider than the box still takes a line
            layout.lines.push_back(makeLine(lineStart, cut));
            lineStart = cut;
            while (lineStart < end && glyphs[lineStart].cp == " ") ++lineStart;
            if (lineStart >= end) break;
        }
        start = end + 1;
    }
    float widest = 0.f;
    for (auto& l : layout.lines) widest = std::max(widest, l.width);
    layout.overflowed = layout.lines.size() * layout.lineHeight > maxHeight + 0.5f || widest > maxWidth + 0.5f;
    if (!applyOverflow || !layout.overflowed || overflowMode == TextOverflow::Overflow) return layout;

    size_t fit = std::max<size_t>(1, size_t(std::floor((maxHeight + 0.5f) / std::max(1.f, layout.lineHeight))));
    bool cutLines = fit < layout.lines.size();
    if (cutLines) layout.lines.resize(fit);
    if (overflowMode == TextOverflow::Ellipsis) {
        Line& last = layout.lines.back();
        if (cutLines || last.width > maxWidth) {
            float ell = f->Width(kEllipsis, px, bold);
            // Drop codepoints from the end until the line and its ellipsis fit.
            while (!last.runs.empty()) {
                std::string& t = last.runs.back().text;
                float w = 0.f;
                for (const Run& r : last.runs) w += f->Width(r.text, px, bold);
                if (w + ell <= maxWidth) break;
                size_t cut = t.size();
                do --cut;
                while (cut > 0 && (static_cast<unsigned char>(t[cut]) & 0xC0) == 0x80);
                t.erase(cut);
                if (t.empty()) last.runs.pop_back();
            }
            Color c = last.runs.empty() ? Color::white : last.runs.back().color;
            bool tagged = !last.runs.empty() && last.runs.back().tagged;
            last.runs.push_back({kEllipsis, c, tagged});
            last.width = 0.f;
            for (const Run& r : last.runs) last.width += f->Width(r.text, px, bold);
        }
    }
    return layout;
}

Text::Layout Text::CurrentLayout() {
    std::string sig = Signature();
    if (sig == cachedSignature_) return cached_;
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    auto clampSize = [](float s) { return std::isfinite(s) ? std::clamp(int(std::lround(s)), 1, 512) : 1; };
    Layout layout;
    if (enableAutoSizing) {
        int lo = clampSize(std::min(fontSizeMin, fontSizeMax)), hi = clampSize(std::max(fontSizeMin, fontSizeMax));
        // The largest size that fits; the smallest when none does.
        int best = lo;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            if (!BuildLayout(mid, r.width, r.height, false).overflowed)
                best = mid, lo = mid + 1;
            else
                hi = mid - 1;
        }
        layout = BuildLayout(best, r.width, r.height, true);
    } else {
        layout = BuildLayout(clampSize(fontSize), r.width, r.height, true);
    }
    cached_ = layout;
    cachedSignature_ = sig;
    return layout;
}

float Text::fontSizeUsed() { return float(CurrentLayout().pixelSize); }

Vector2 Text::GetPreferredValues(float maxWidth) {
    auto clampSize = [](float s) { return std::isfinite(s) ? std::clamp(int(std::lround(s)), 1, 512) : 1; };
    Layout l = BuildLayout(clampSize(enableAutoSizing ? fontSizeMax : fontSize), maxWidth, 1e9f, false);
    float w = 0.f;
    for (auto& line : l.lines) w = std::max(w, line.width);
    return {w, l.lines.size() * l.lineHeight};
}

float Text::preferredHeight() {
    RectTransform* rt = rectTransform();
    return GetPreferredValues(rt && enableWordWrapping ? rt->rect().width : 1e9f).y;
}

std::string Text::GetParsedText() {
    std::string out;
    Layout l = CurrentLayout();
    for (size_t i = 0; i < l.lines.size(); ++i) {
        if (i) out += '\n';
        for (auto& r : l.lines[i].runs) out += r.text;
    }
    return out;
}

int Text::lineCount() { return int(CurrentLayout().lines.size()); }

void Text::PopulateBatches(std::vector<MeshBatch>& batches) {
    RectTransform* rt = rectTransform();
    if (!rt || text_.empty()) return;
    Layout layout = CurrentLayout();
    Rect r = rt->rect();
    int h = int(alignment) % 3, v = int(alignment) / 3;
    float total = layout.lines.size() * layout.lineHeight;
    float top = v == 0 ? r.yMax() : v == 1 ? r.center().y + total * 0.5f : r.yMin() + total;
    const auto& mat = fontSharedMaterial();
    float unit = layout.pixelSize * 0.1f;
    float outline = mat->GetFloat("_OutlineWidth") * unit;
    bool underlay = mat->IsKeywordEnabled("UNDERLAY_ON") && mat->GetColor("_UnderlayColor").a > 0;
    Vector2 underlayOffset{mat->GetFloat("_UnderlayOffsetX") * unit, mat->GetFloat("_UnderlayOffsetY") * unit};
    Color face = color();

    struct Placed {
        std::shared_ptr<Texture2D> tex;
        Vector2 min, max;
        Color color;
    };
    std::vector<Placed> placed;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const Line& line = layout.lines[i];
        float x = h == 0 ? r.xMin() : h == 1 ? r.center().x - line.width * 0.5f : r.xMax() - line.width;
        float yTop = top - float(i) * layout.lineHeight;
        for (const Run& run : line.runs) {
            auto tex = RunTexture(activeFont(), layout.pixelSize, bold, run.text);
            float w = activeFont()->Width(run.text, layout.pixelSize, bold);
            if (tex) {
                Color c = run.tagged ? run.color.WithAlpha(run.color.a * face.a) : face;
                placed.push_back({tex, {x, yTop - float(tex->height())}, {x + float(tex->width()), yTop}, c});
            }
            x += w;
        }
    }
    auto emit = [&](const Placed& p, Vector2 offset, const Color& c) {
        MeshBatch b;
        b.texture = p.tex.get();
        b.keepAlive = p.tex;
        b.mesh.AddRect(p.min + offset, p.max + offset, {0.f, 0.f}, {1.f, 1.f}, c);
        batches.push_back(std::move(b));
    };
    if (underlay) {
        Color uc = mat->GetColor("_UnderlayColor");
        for (auto& p : placed) emit(p, underlayOffset, uc.WithAlpha(uc.a * p.color.a));
    }
    if (outline > 0) {
        Color oc = mat->GetColor("_OutlineColor");
        const Vector2 dirs[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7071f, 0.7071f}, {-0.7071f, 0.7071f},
                                 {0.7071f, -0.7071f}, {-0.7071f, -0.7071f}};
        for (auto& p : placed)
            for (Vector2 d : dirs) emit(p, d * outline, oc.WithAlpha(oc.a * p.color.a));
    }
    for (auto& p : placed) emit(p, {0.f, 0.f}, p.color);
}

}  // namespace Engine
