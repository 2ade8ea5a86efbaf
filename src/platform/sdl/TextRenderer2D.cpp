// Text label drawing: the font chain of the current language, runs shaped per face, cached textures.
#include "platform/sdl/TextRenderer2D.h"

#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

namespace {
// Turns label strings into cached textures and places them on the frame. Draw fits a pixel size
// and asks Render for a texture; on a cache miss Render has Compose split the text into lines and
// runs and join them into one surface. Open fonts and broken flags are keyed by position in the
// chain, so fonts are closed whenever a rebuild is due. The chain is built on first use, and
// FontOf relies on its callers having done that. Begin advances the counter that Render stamps on
// entries, and End evicts by it.
uint8_t Channel(float v) {
    return uint8_t(std::lround(Mathf::Clamp01(v) * 255.0f));
}

// fontconfig names languages by RFC 3066 tags; it has one orthography for all Portuguese.
std::string FcLanguageOf(const std::string& code) {
    if (code == "pt_BR") return "pt";
    std::string tag;
    // Other codes become lower case with a hyphen: "zh_TW" turns into "zh-tw".
    for (char c : code) tag += c == '_' ? '-' : char(std::tolower(static_cast<unsigned char>(c)));
    return tag;
}

// The characters beyond ASCII that the language's texts use: what sets its face apart. ASCII is left
// out, or a Latin face would outscore a CJK one that lacks Latin letters (the chain supplies those).
std::u32string CharactersOf(const std::string& language) {
    // A set lists each character once, in code point order, however often the texts repeat it.
    std::set<char32_t> all;
    for (const auto& [term, text] : Localization::Table(language))
        for (char32_t c : Utf8::Decode(text))
            if (c > 0x7F && c != 0xA0 && c != Utf8::kReplacement) all.insert(c);
    return std::u32string(all.begin(), all.end());
}

// The ISO 15924 script HarfBuzz shapes a run as.
const char* ScriptOf(const std::u32string& run) {
    // Hangul, kana and Cyrillic decide at the first such character. Han is only noted, because
    // Japanese mixes it with kana: two Han characters followed by a kana give "Hira", the two
    // alone "Hani".
    bool han = false;
    for (char32_t c : run) {
        if ((c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F))
            return "Hang";
        if (c >= 0x3040 && c <= 0x30FF) return "Hira";
        if (c >= 0x0400 && c <= 0x052F) return "Cyrl";
        han = han || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF);
    }
    return han ? "Hani" : "Latn";
}

// A composed text larger than this is refused: no label is that big, and textures have limits.
constexpr int kMaxSurfaceSide = 8192;
} // namespace

TextRenderer2D::TextRenderer2D(SDL_Renderer* renderer) : renderer_(renderer) {
    ttf_ = TTF_Init() == 0;
    if (!ttf_)
        Log::Error(std::string("Text is off: the font library did not start (") + TTF_GetError() + ")");
}

TextRenderer2D::~TextRenderer2D() {
    // The textures belong to the renderer, so it must outlive this object. Fonts have to be closed
    // before TTF_Quit shuts their library down.
    ClearCache();
    CloseFonts();
    if (ttf_) TTF_Quit();
}

void TextRenderer2D::CloseFonts() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    fonts_.clear();
}

void TextRenderer2D::ClearCache() {
    for (auto& [key, c] : cache_) SDL_DestroyTexture(c.texture);
    cache_.clear();
    // Sizes fitted so far were measured with the fonts being replaced, so they go with the
    // textures.
    fitter_.Clear();
}

void TextRenderer2D::SetLanguage(const std::string& language) {
    // Begin calls this every frame, so an unchanged language must return before the caches are
    // thrown away.
    if (language == language_) return;
    language_ = language;
    ClearCache();
    CloseFonts();
    chainBuilt_ = false;
}

void TextRenderer2D::SetFontFile(const std::string& path) {
    ClearCache();
    CloseFonts();
    // An empty path takes the given font out again: BuildChain then starts with the current
    // language's face.
    fontFile_ = path;
    chainBuilt_ = false;
}

const std::vector<FontFace>& TextRenderer2D::Chain() {
    BuildChain();
    return chain_;
}

void TextRenderer2D::BuildChain() {
    if (chainBuilt_) return;
    // Set before the search, so that an empty result is kept too and fontconfig is not asked again
    // on every draw. SetLanguage and SetFontFile reset it.
    chainBuilt_ = true;
    chain_.clear();
    if (!fontFile_.empty()) chain_.push_back({fontFile_, 0, "given font"});
    std::vector<std::string> order = {language_};
    for (const Localization::Language& l : Localization::Languages())
        if (l.name != language_) order.push_back(l.name);
    for (const std::string& language : order) {
        const std::string code = Localization::CodeOf(language);
        const FontFace face =
            FontLookup::BestFor(FcLanguageOf(code.empty() ? "en" : code), CharactersOf(language));
        // Languages that share a face add it once, at its earliest place, so the current
        // language's choice keeps its priority.
        if (!face.file.empty() && std::find(chain_.begin(), chain_.end(), face) == chain_.end())
            chain_.push_back(face);
    }
    // FontOf indexes this by chain position, so it must match the chain's size. Clearing it also
    // gives a file that failed earlier another try.
    broken_.assign(chain_.size(), false);
    if (chain_.empty() && !reportedNoFont_) {
        reportedNoFont_ = true;
        Log::Error("Text is off: fontconfig found no font");
    }
}

// Opens a face once per pixel size and keeps the handle in fonts_, which owns it. A failure at one
// size marks the face broken at every size until the chain is rebuilt, so the file is neither
// retried nor logged on each draw.
TTF_Font* TextRenderer2D::FontOf(size_t face, int pixels) {
    if (!ttf_ || face >= chain_.size() || broken_[face]) return nullptr;
    auto key = std::make_pair(face, pixels);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(chain_[face].file.c_str(), pixels, chain_[face].index);
    if (!font) {
        broken_[face] = true;
        Log::Error("The font " + chain_[face].file + " could not be opened (" + TTF_GetError() +
                   "); the next font of the chain stands in");
        if (std::none_of(broken_.begin(), broken_.end(), [](bool b) { return !b; }) && !reportedNoFont_) {
            reportedNoFont_ = true;
            Log::Error("Text is off: no font of the chain for " + language_ + " can be opened");
        }
        return nullptr;
    }
    // The direction is fixed once per handle, unlike the script, which Compose sets before each
    // run.
    TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
    fonts_[key] = font;
    return font;
}

bool TextRenderer2D::HasFont() {
    BuildChain();
    for (size_t i = 0; i < chain_.size(); ++i)
        if (FontOf(i, 16)) return true;
    return false;
}

SDL_Surface* TextRenderer2D::Compose(const std::string& text, int pixels, SDL_Color color, int align) {
    BuildChain();
    struct Run {
        TTF_Font* font;
        std::string bytes;
        std::u32string chars;
        SDL_Surface* surface = nullptr;
    };
    struct Line {
        std::vector<Run> runs;
        int width = 0, ascent = 0, descent = 0, skip = 0;
    };
    // The first face that opens at this size gives every line its least height, even a line with
    // no runs, and stands in when a character is in no face.
    TTF_Font* first = nullptr;
    for (size_t f = 0; f < chain_.size() && !first; ++f) first = FontOf(f, pixels);
    if (!first) return nullptr;

    std::vector<Line> lines(1);
    size_t i = 0;
    while (i < text.size()) {
        const size_t start = i;
        // Next moves i past the character, so the bytes from start to i are its original encoding,
        // copied into the run below.
        const char32_t c = Utf8::Next(text, i);
        if (c == '\n') {
            // "a\n\nb" makes three lines, the middle one without runs but still as high as the
            // first face's line skip.
            lines.emplace_back();
            continue;
        }
        Line& line = lines.back();
        // Stay with the current run's face while it has the glyph, so shared characters (digits,
        // punctuation, spaces) do not break a run; otherwise the first face of the chain that has it.
        TTF_Font* font = nullptr;
        if (!line.runs.empty() && TTF_GlyphIsProvided32(line.runs.back().font, c))
            font = line.runs.back().font;
        for (size_t f = 0; f < chain_.size() && !font; ++f)
            if (TTF_Font* candidate = FontOf(f, pixels); candidate && TTF_GlyphIsProvided32(candidate, c))
                font = candidate;
        if (!font) {
            font = line.runs.empty() ? first : line.runs.back().font;
            if (std::find(reportedMissing_.begin(), reportedMissing_.end(), c) == reportedMissing_.end()) {
                reportedMissing_.push_back(c);
                char hex[16];
                std::snprintf(hex, sizeof hex, "U+%04X", unsigned(c));
                Log::Warning(std::string("No installed font has the character ") + hex +
                             "; it shows as a box");
            }
        }
        // A new run starts only where the face changes. With a Latin face first and a Han face
        // that also has digits, "Lv", two Han characters and "5" make two runs, the digit staying
        // with the Han face.
        if (line.runs.empty() || line.runs.back().font != font) line.runs.push_back({font, "", {}});
        line.runs.back().bytes.append(text, start, i - start);
        line.runs.back().chars.push_back(c);
    }

    // When a run fails to render, those after it have no surface yet, hence the null test.
    auto freeAll = [&] {
        for (Line& l : lines)
            for (Run& r : l.runs)
                if (r.surface) SDL_FreeSurface(r.surface);
    };
    int width = 0, height = 0;
    for (size_t n = 0; n < lines.size(); ++n) {
        Line& line = lines[n];
        line.ascent = TTF_FontAscent(first);
        // SDL_ttf gives the descent as a negative number; here it is kept as a positive depth
        // below the baseline.
        line.descent = -TTF_FontDescent(first);
        line.skip = TTF_FontLineSkip(first);
        for (Run& run : line.runs) {
            // Runs in the same face share one handle, which keeps the script of its last run, so
            // it is set again each time.
            TTF_SetFontScriptName(run.font, ScriptOf(run.chars));
            run.surface = TTF_RenderUTF8_Blended(run.font, run.bytes.c_str(), color);
            if (!run.surface) {
                Log::Warning(std::string("A text could not be drawn: ") + TTF_GetError());
                freeAll();
                return nullptr;
            }
            line.width += run.surface->w;
            line.ascent = std::max(line.ascent, TTF_FontAscent(run.font));
            line.descent = std::max(line.descent, -TTF_FontDescent(run.font));
            line.skip = std::max(line.skip, TTF_FontLineSkip(run.font));
        }
        width = std::max(width, line.width);
        // The last line keeps its runs' whole surfaces: a low mark such as an underscore may sit below
        // the font's descent.
        int bottom = line.ascent + line.descent;
        // With a line ascent of 30 and descent of 8, a run of ascent 24 whose surface is 34 high
        // reaches 30 - 24 + 34 = 40, so the line needs 40 rows instead of 38.
        for (const Run& run : line.runs)
            bottom = std::max(bottom, line.ascent - TTF_FontAscent(run.font) + run.surface->h);
        height += n + 1 < lines.size() ? line.skip : bottom;
    }
    // Empty text, or nothing but newlines, has width 0 and ends here with null.
    if (width <= 0 || height <= 0 || width > kMaxSurfaceSide || height > kMaxSurfaceSide) {
        freeAll();
        return nullptr;
    }
    // A single run needs no joining. Its surface passes to the caller, so freeAll must not run on
    // this path.
    if (lines.size() == 1 && lines[0].runs.size() == 1) return lines[0].runs[0].surface;

    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) {
        SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, color.r, color.g, color.b, 0));
        int y = 0;
        for (Line& line : lines) {
            int x = align == TTF_WRAPPED_ALIGN_LEFT    ? 0
                    : align == TTF_WRAPPED_ALIGN_RIGHT ? width - line.width
                                                       : (width - line.width) / 2;
            for (Run& run : line.runs) {
                // Blended over the transparent fill of the same colour: the colour stays, the alpha
                // is the union, so the clear top of a line's surface leaves the line above it whole.
                SDL_SetSurfaceBlendMode(run.surface, SDL_BLENDMODE_BLEND);
                // Runs share a baseline: one of ascent 24 in a line of ascent 30 starts 6 rows
                // lower.
                SDL_Rect dst{x, y + line.ascent - TTF_FontAscent(run.font), run.surface->w, run.surface->h};
                SDL_BlitSurface(run.surface, nullptr, out, &dst);
                x += run.surface->w;
            }
            y += line.skip;
        }
    }
    freeAll();
    return out;
}

// Renders the text and reads the size of the result, so the figures agree with what Draw shows.
// The surface is not cached, and the outputs stay untouched on failure.
bool TextRenderer2D::Measure(const std::string& text, int pixels, int& width, int& height) {
    SDL_Surface* s = Compose(text, pixels, SDL_Color{255, 255, 255, 255}, TTF_WRAPPED_ALIGN_LEFT);
    if (!s) return false;
    width = s->w;
    height = s->h;
    SDL_FreeSurface(s);
    return true;
}

bool TextRenderer2D::MeasureInk(const std::string& text, int pixels, TextAlign align, Ink& ink) {
    const int wrap = align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                     : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                 : TTF_WRAPPED_ALIGN_CENTER;
    SDL_Surface* s = Compose(text, pixels, SDL_Color{255, 255, 255, 255}, wrap);
    if (!s) return false;
    // The box starts inside out, so right stays -1 if no pixel counts. A clear surface 50 wide
    // then yields a width of -50: ink means something only when the result is true.
    int left = s->w, top = s->h, right = -1, bottom = -1;
    if (SDL_LockSurface(s) == 0) {
        for (int y = 0; y < s->h; ++y) {
            const auto* row = static_cast<const uint8_t*>(s->pixels) + ptrdiff_t(y) * s->pitch;
            for (int x = 0; x < s->w; ++x) {
                Uint32 pixel = 0;
                std::memcpy(&pixel, row + ptrdiff_t(x) * s->format->BytesPerPixel,
                            size_t(s->format->BytesPerPixel));
                Uint8 r, g, b, a;
                SDL_GetRGBA(pixel, s->format, &r, &g, &b, &a);
                if (a < 64) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        SDL_UnlockSurface(s);
    }
    ink = {left, top, right - left + 1, bottom - top + 1, s->w, s->h};
    SDL_FreeSurface(s);
    return right >= 0;
}

// The key joins text, size, colour and alignment. Alpha is left out because Draw applies it to the
// texture, so a fading label keeps one entry. The pointer leads into cache_ and holds until that
// entry is erased.
TextRenderer2D::Cached* TextRenderer2D::Render(const std::string& text, int pixels, Color color, int align) {
    char tail[48];
    std::snprintf(tail, sizeof tail, "\x1f%d\x1f%02x%02x%02x\x1f%d", pixels, Channel(color.r),
                  Channel(color.g), Channel(color.b), align);
    std::string key = text + tail;
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        it->second.lastUsed = draws_;
        return &it->second;
    }
    if (!renderer_) return nullptr;
    SDL_Surface* surface =
        Compose(text, pixels, {Channel(color.r), Channel(color.g), Channel(color.b), 255}, align);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    Cached cached{texture, surface->w, surface->h, draws_};
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Room is made before inserting, by dropping the entry unused the longest, so the cache stays
    // within kMaxCached.
    if (cache_.size() >= kMaxCached) {
        auto oldest = std::min_element(cache_.begin(), cache_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUsed < b.second.lastUsed;
        });
        SDL_DestroyTexture(oldest->second.texture);
        cache_.erase(oldest);
    }
    return &(cache_[key] = cached);
}

void TextRenderer2D::Begin(int width, int height) {
    ++draws_;
    SetLanguage(Localization::CurrentLanguage());
    frameW_ = width;
    frameH_ = height;
}

SDL_FRect TextRenderer2D::Placement(const DrawText& t, int width, int height) {
    const float x = t.align == TextAlign::Left    ? t.x
                    : t.align == TextAlign::Right ? t.x - float(width)
                                                  : t.x - float(width) / 2;
    // On whole pixels: a texture drawn half a pixel off is resampled, and a GPU's sampler then blurs or
    // drops glyph columns in a band of the text.
    return {std::round(x), std::round(t.y - float(height) / 2), float(width), float(height)};
}

void TextRenderer2D::Draw(const DrawText& t) {
    int px = Mathf::Clamp(int(std::lround(t.pixels)), 0, kMaxPixelHeight);
    px = fitter_.Fit(t.text, px, t.boxWidth, [&](int pixels) {
        int width = 0, height = 0;
        return Measure(t.text, pixels, width, height) ? float(width) : 0.0f;
    });
    if (px < 2) return;
    int align = t.align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                : t.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                              : TTF_WRAPPED_ALIGN_CENTER;
    Cached* c = Render(t.text, px, Color(t.r / 255.0f, t.g / 255.0f, t.b / 255.0f), align);
    if (!c) return;
    const SDL_FRect dst = Placement(t, c->w, c->h);
    // Placement needs the texture's size, so a label outside the frame is still rendered and its
    // entry stays fresh.
    if (dst.x > float(frameW_) || dst.y > float(frameH_) || dst.x + dst.w < 0 || dst.y + dst.h < 0) return;
    // Labels that differ only in alpha share a texture, so the alpha is set before each copy.
    SDL_SetTextureAlphaMod(c->texture, t.a);
    SDL_RenderCopyF(renderer_, c->texture, nullptr, &dst);
}

void TextRenderer2D::End() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        // An entry last used in draw 100 survives the End of draw 400 and goes in that of draw
        // 401.
        if (draws_ - it->second.lastUsed > kEvictAfterDraws) {
            SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}
