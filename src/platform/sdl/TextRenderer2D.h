// Draws the scene's text labels with SDL2_ttf, from a font fontconfig finds for the current language.
#pragma once
#include "engine/Maths.h"
#include "platform/sdl/ScreenMapping.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

class Camera;
class Scene;

class TextRenderer2D {
public:
    explicit TextRenderer2D(SDL_Renderer* renderer);
    ~TextRenderer2D();
    TextRenderer2D(const TextRenderer2D&) = delete;
    TextRenderer2D& operator=(const TextRenderer2D&) = delete;

    // Draws every visible label of the scene by sorting order; world labels need the mapping.
    void Draw(Scene& scene, const ScreenMapping* mapping, int width, int height);

    // The language (English name) whose glyphs the font must cover.
    void SetLanguage(const std::string& language);
    // Uses this font file instead of asking fontconfig.
    void SetFontFile(const std::string& path);
    bool hasFont();
    size_t cachedTextures() const { return _Cache.size(); }

    static constexpr int MAX_PIXEL_HEIGHT = 400;
    static constexpr int64_t EVICT_AFTER_DRAWS = 300;

private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        int64_t lastUsed = 0;
    };
    TTF_Font* FontOfSize(int pixels);
    Cached* Render(const std::string& text, int pixels, Color color, int align);
    void CloseFonts();
    void ClearCache();

    SDL_Renderer* _Renderer;
    std::string _Language = "English";
    std::string _FontFile;
    bool _FontOverride = false, _FontResolved = false, _FontBroken = false, _Ttf = false;
    std::map<int, TTF_Font*> _Fonts;
    std::unordered_map<std::string, Cached> _Cache;
    int64_t _Draws = 0;
};
