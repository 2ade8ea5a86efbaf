// Font choice by coverage: fontconfig's ranking for a language, weighed by the characters it must show.
#include "platform/sdl/FontLookup.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <mutex>

namespace FontLookup {
namespace {
// Finds fonts by walking fontconfig's sorted list and counting how many wanted characters each
// usable face has. Both public functions pass Walk a visitor that returns false to stop early.
// BestFor keeps the best face and remembers the answer, while CountCovered looks for one given
// face. Both hold the same mutex throughout, as each walk starts fontconfig and shuts it down
// again.
struct Candidate {
    FontFace face;
    size_t covered = 0;
};

// A repeated character counts each time, so full coverage equals characters.size().
size_t Count(FcCharSet* set, const std::u32string& characters) {
    size_t n = 0;
    for (char32_t c : characters) n += FcCharSetHasChar(set, FcChar32(c)) ? 1 : 0;
    return n;
}

// A property that cannot be read leaves its default in place, so the font passes that test. Light,
// bold and slanted faces are refused.
bool Usable(FcPattern* font) {
    FcBool outline = FcFalse;
    if (FcPatternGetBool(font, FC_OUTLINE, 0, &outline) == FcResultMatch && !outline) return false;
    int slant = FC_SLANT_ROMAN, weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(font, FC_SLANT, 0, &slant);
    FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
    return slant == FC_SLANT_ROMAN && weight >= FC_WEIGHT_BOOK && weight <= FC_WEIGHT_MEDIUM;
}

// fontconfig's configuration and font list, read once for the whole run: reading them costs far more
// than a lookup, and the chain asks for every language in turn. Freed at exit, so leak checks stay quiet.
class Fontconfig {
public:
    Fontconfig() : config_(FcInitLoadConfigAndFonts()) {}
    ~Fontconfig() {
        if (config_) FcConfigDestroy(config_);
    }
    Fontconfig(const Fontconfig&) = delete;
    Fontconfig& operator=(const Fontconfig&) = delete;
    FcConfig* Config() const { return config_; }

private:
    FcConfig* config_;
};

// Null when fontconfig could not read its configuration; callers then find nothing.
FcConfig* Config() {
    static Fontconfig fontconfig;
    return fontconfig.Config();
}

// Walks fontconfig's ranking for the language; `visit` sees each usable face with its character set.
template <class Visit> void Walk(const std::string& fcLanguage, Visit visit) {
    FcConfig* config = Config();
    if (!config) return;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    if (pattern) {
        if (!fcLanguage.empty())
            FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(fcLanguage.c_str()));
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcFontSet* sorted = FcFontSort(config, pattern, FcFalse, nullptr, &result)) {
            for (int i = 0; i < sorted->nfont; ++i) {
                FcPattern* font = sorted->fonts[i];
                FcChar8* file = nullptr;
                FcCharSet* set = nullptr;
                if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) continue;
                if (FcPatternGetCharSet(font, FC_CHARSET, 0, &set) != FcResultMatch || !set) continue;
                if (!Usable(font)) continue;
                FontFace face;
                face.file = reinterpret_cast<const char*>(file);
                FcPatternGetInteger(font, FC_INDEX, 0, &face.index);
                FcChar8* family = nullptr;
                if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch && family)
                    face.family = reinterpret_cast<const char*>(family);
                if (!visit(face, set)) break;
            }
            FcFontSetDestroy(sorted);
        }
        FcPatternDestroy(pattern);
    }
}

// Guards the remembered answers and fontconfig itself: without it, one thread's FcFini could pull
// the library from under another's walk.
std::mutex& Lock() {
    static std::mutex m;
    return m;
}
} // namespace

FontFace BestFor(const std::string& fcLanguage, const std::u32string& characters) {
    static std::map<std::pair<std::string, std::u32string>, FontFace> found;
    std::lock_guard<std::mutex> guard(Lock());
    auto key = std::make_pair(fcLanguage, characters);
    if (auto it = found.find(key); it != found.end()) return it->second;
    Candidate best;
    bool any = false;
    Walk(fcLanguage, [&](const FontFace& face, FcCharSet* set) {
        const size_t covered = Count(set, characters);
        // The first face is taken even if it covers nothing. For 10 characters and faces covering
        // 6, 9, 9 and 10, the choice goes from 6 to the first 9, then to 10, where the walk stops.
        if (!any || covered > best.covered) best = {face, covered};
        any = true;
        return best.covered < characters.size(); // nothing beats a face that has them all
    });
    // An empty face is remembered too, so a search that found nothing is not repeated.
    found[key] = best.face;
    return best.face;
}

size_t CountCovered(const FontFace& face, const std::u32string& characters) {
    std::lock_guard<std::mutex> guard(Lock());
    size_t covered = 0;
    Walk("", [&](const FontFace& f, FcCharSet* set) {
        // Goes on until the face turns up; the result stays 0 if the walk never reaches it.
        if (!(f == face)) return true;
        covered = Count(set, characters);
        return false;
    });
    return covered;
}

} // namespace FontLookup
