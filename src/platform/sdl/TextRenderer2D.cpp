// Text label drawing with cached glyph textures.
#include "platform/sdl/TextRenderer2D.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "platform/sdl/SystemLanguage.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// Font files by language code; fontconfig is asked once per language for the whole run.
std::string FindFont(const std::string& lang) {
    static std::map<std::string, std::string> found;
    auto it = found.find(lang);
    if (it != found.end()) return it->second;
    std::string file;
    if (FcInit()) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
        if (pattern) {
            FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang.c_str()));
            FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
            FcDefaultSubstitute(pattern);
            FcResult result = FcResultNoMatch;
            if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
                FcChar8* path = nullptr;
                if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
                    file = reinterpret_cast<const char*>(path);
                FcPatternDestroy(match);
            }
            FcPatternDestroy(pattern);
        }
        // Nothing else uses fontconfig: let it free its caches instead of holding them until exit.
        FcFini();
    }
    found[lang] = file;
    return file;
}

uint8_t Channel(float v) {
    return uint8_t(std::lround(Mathf::Clamp01(v) * 255.0f));
}
} // namespace

TextRenderer2D::TextRenderer2D(SDL_Renderer* renderer) : _Renderer(renderer) {
    _Ttf = TTF_Init() == 0;
    if (!_Ttf) {
        Log::Error(std::string("Text is off: the font library did not start (") + TTF_GetError() + ")");
        _FontBroken = true;
    }
}

TextRenderer2D::~TextRenderer2D() {
    ClearCache();
    CloseFonts();
    if (_Ttf) TTF_Quit();
}

void TextRenderer2D::CloseFonts() {
    for (auto& [size, font] : _Fonts)
        if (font) TTF_CloseFont(font);
    _Fonts.clear();
}

void TextRenderer2D::ClearCache() {
    for (auto& [key, c] : _Cache) SDL_DestroyTexture(c.texture);
    _Cache.clear();
}

void TextRenderer2D::SetLanguage(const std::string& language) {
    if (language == _Language) return;
    _Language = language;
    if (_FontOverride) return;
    ClearCache();
    CloseFonts();
    _FontResolved = false;
    _FontBroken = !_Ttf;
}

void TextRenderer2D::SetFontFile(const std::string& path) {
    ClearCache();
    CloseFonts();
    _FontFile = path;
    _FontOverride = _FontResolved = !path.empty();
    _FontBroken = !_Ttf;
}

bool TextRenderer2D::hasFont() {
    return FontOfSize(16) != nullptr;
}

TTF_Font* TextRenderer2D::FontOfSize(int pixels) {
    if (_FontBroken) return nullptr;
    if (!_FontResolved) {
        _FontFile = FindFont(LocaleFromLanguageName(_Language));
        _FontResolved = true;
    }
    auto it = _Fonts.find(pixels);
    if (it != _Fonts.end()) return it->second;
    TTF_Font* font = _FontFile.empty() ? nullptr : TTF_OpenFont(_FontFile.c_str(), pixels);
    if (!font) {
        Log::Error(
            "Text is off: no usable font for " + _Language + " (" +
            (_FontFile.empty() ? std::string("fontconfig found none") : _FontFile + ": " + TTF_GetError()) +
            ")");
        _FontBroken = true;
        return nullptr;
    }
    _Fonts[pixels] = font;
    return font;
}

TextRenderer2D::Cached* TextRenderer2D::Render(const std::string& text, int pixels, Color color, int align) {
    char tail[48];
    std::snprintf(tail, sizeof tail, "\x1f%d\x1f%02x%02x%02x\x1f%d", pixels, Channel(color.r),
                  Channel(color.g), Channel(color.b), align);
    std::string key = text + tail;
    auto it = _Cache.find(key);
    if (it != _Cache.end()) {
        it->second.lastUsed = _Draws;
        return &it->second;
    }
    TTF_Font* font = FontOfSize(pixels);
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, align);
    SDL_Color c{Channel(color.r), Channel(color.g), Channel(color.b), 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), c, 0);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_Renderer, surface);
    Cached cached{texture, surface->w, surface->h, _Draws};
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return &(_Cache[key] = cached);
}

void TextRenderer2D::Draw(Scene& scene, const ScreenMapping* mapping, int width, int height) {
    ++_Draws;
    std::vector<TextLabel*> labels;
    for (TextLabel* l : TextLabel::All())
        if (l->visible && l->isActiveAndEnabled() && &l->scene() == &scene && !l->text.empty() &&
            l->alpha * l->color.a > 0 && (l->screenSpace || mapping))
            labels.push_back(l);
    std::stable_sort(labels.begin(), labels.end(), [](const TextLabel* a, const TextLabel* b) {
        return a->sortingOrder < b->sortingOrder;
    });

    for (TextLabel* l : labels) {
        Vector2 anchor;
        float pixels;
        if (l->screenSpace) {
            anchor = {l->screenPosition.x, float(height) - l->screenPosition.y};
            pixels = l->height;
        } else {
            anchor = (*mapping)(l->transform().position());
            pixels = l->height * mapping->PixelsPerUnit();
        }
        int px = Mathf::Clamp(int(std::lround(pixels)), 0, MAX_PIXEL_HEIGHT);
        if (px < 2) continue;
        int align = l->align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                    : l->align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                   : TTF_WRAPPED_ALIGN_CENTER;
        Cached* c = Render(l->text, px, l->color, align);
        if (!c) {
            if (_FontBroken) return;
            continue;
        }
        float x = l->align == TextAlign::Left    ? anchor.x
                  : l->align == TextAlign::Right ? anchor.x - float(c->w)
                                                 : anchor.x - float(c->w) / 2;
        SDL_FRect dst{x, anchor.y - float(c->h) / 2, float(c->w), float(c->h)};
        if (dst.x > float(width) || dst.y > float(height) || dst.x + dst.w < 0 || dst.y + dst.h < 0) continue;
        SDL_SetTextureAlphaMod(c->texture, Channel(l->color.a * l->alpha));
        SDL_RenderCopyF(_Renderer, c->texture, nullptr, &dst);
    }

    for (auto it = _Cache.begin(); it != _Cache.end();) {
        if (_Draws - it->second.lastUsed > EVICT_AFTER_DRAWS) {
            SDL_DestroyTexture(it->second.texture);
            it = _Cache.erase(it);
        } else {
            ++it;
        }
    }
}
