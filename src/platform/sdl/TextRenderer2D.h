// Draws the scene's text labels with SDL2_ttf and HarfBuzz, from fonts fontconfig finds for the language.
#pragma once
#include "engine/DrawList.h"
#include "engine/Maths.h"
#include "engine/Text.h"
#include "platform/sdl/FontLookup.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

// Texts follow the localization's current language. Each language has a chain of faces: the one that
// best covers its own texts first, then those chosen for the other shipped languages, so a name in
// another script (the language screen lists every language in its own) still draws. A text is split
// into runs of the first face in the chain that has each character, and each run is shaped on its own.
// Rendered texts are cached by text, size, colour and alignment, and dropped on a change of language.
class TextRenderer2D {
public:
    // The renderer may be null for measuring only.
    explicit TextRenderer2D(SDL_Renderer* renderer);
    ~TextRenderer2D();
    TextRenderer2D(const TextRenderer2D&) = delete;
    TextRenderer2D& operator=(const TextRenderer2D&) = delete;

    // Draws a frame's labels on a width x height target one at a time, so that the draw list's meshes
    // can go in between: Begin, Draw for each text in the list's order, End (which drops the rendered
    // texts no frame has used for a while).
    void Begin(int width, int height);
    void Draw(const DrawText& text);
    // Where Draw puts a rendered text of that size: at its anchor by its alignment, on whole pixels.
    static SDL_FRect Placement(const DrawText& text, int width, int height);
    void End();

    // The language (game name, "Japanese") whose texts the chain is built for. Draw follows the
    // localization's current language by itself; this is for drawing without it.
    void SetLanguage(const std::string& language);
    // Puts this font file first in the chain (tests, or a player's own font); a file that cannot be
    // opened is logged and the chain goes on without it.
    void SetFontFile(const std::string& path);
    bool HasFont();
    // The pixel size of a text as it would be drawn at this glyph height (lines split at '\n');
    // false when no font could draw it.
    bool Measure(const std::string& text, int pixels, int& width, int& height);
    // Where a text's ink lies as Draw would place it at this glyph height and alignment: the box of its
    // pixels that are at least a quarter opaque, from the top left of the drawn text, and the drawn
    // text's own size. False when no font could draw it or it leaves no ink (spaces).
    struct Ink {
        int x = 0, y = 0, width = 0, height = 0;
        int drawnWidth = 0, drawnHeight = 0;
    };
    bool MeasureInk(const std::string& text, int pixels, TextAlign align, Ink& ink);
    // The faces in use, first the current language's own.
    const std::vector<FontFace>& Chain();
    size_t CachedTextures() const { return cache_.size(); }

    static constexpr int kMaxPixelHeight = 400;
    static constexpr int64_t kEvictAfterDraws = 300;
    static constexpr size_t kMaxCached = 512;

private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        int64_t lastUsed = 0;
    };
    void BuildChain();
    TTF_Font* FontOf(size_t face, int pixels);
    // The whole text as one surface (caller frees), or null.
    SDL_Surface* Compose(const std::string& text, int pixels, SDL_Color color, int align);
    Cached* Render(const std::string& text, int pixels, Color color, int align);
    void CloseFonts();
    void ClearCache();

    SDL_Renderer* renderer_;
    std::string language_ = "English";
    std::string fontFile_;
    bool chainBuilt_ = false, ttf_ = false, reportedNoFont_ = false;
    std::vector<FontFace> chain_;
    TextFitter fitter_;
    std::vector<bool> broken_; // by chain position: the file would not open
    std::map<std::pair<size_t, int>, TTF_Font*> fonts_;
    std::unordered_map<std::string, Cached> cache_;
    std::vector<char32_t> reportedMissing_;
    int64_t draws_ = 0;
    int frameW_ = 0, frameH_ = 0; // the target of the frame being drawn
};
