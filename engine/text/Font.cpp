/*
 * Opens font files through FreeType and serves their metrics, kerning and rasterised glyphs.
 * Font::open shares one Font per path, and systemFont searches a list of paths once and remembers
 * the outcome. The selected pixel size is state of the shared Font, so one holder's setPixelSize
 * changes what the others read; call it before asking for metrics, glyphs or kerning. FreeType
 * reports these in 26.6 fixed point, hence the divisions by 64.
 */
#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/base/Log.h"

namespace eng {
namespace {

FT_Library library() {
    // Started on first use and once only; after a failure it stays null and open refuses every
    // path not already open. Nothing here closes it, so fonts released during static destruction
    // can still free their faces.
    static FT_Library instance = [] {
        FT_Library created = nullptr;
        if (FT_Init_FreeType(&created) != 0) {
            log("font: cannot start FreeType");
            return static_cast<FT_Library>(nullptr);
        }
        return created;
    }();
    return instance;
}

// Weak pointers let a font close when its last user drops it; open then replaces the expired
// entry.
std::map<std::string, std::weak_ptr<Font>>& openFonts() {
    static std::map<std::string, std::weak_ptr<Font>> fonts;
    return fonts;
}

struct SystemFontLookup {
    std::vector<std::string> paths = Font::defaultSystemFontPaths();
    std::shared_ptr<Font> font;
    // Tells a search that found nothing apart from one that has not run, as the font is null in
    // both cases.
    bool searched = false;
};

SystemFontLookup& systemFontLookup() {
    static SystemFontLookup lookup;
    return lookup;
}

std::vector<std::string> standardFontPaths() {
    std::vector<std::string> paths = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/DejaVuSans.ttf",
        "/usr/local/share/fonts/DejaVuSans.ttf",
    };
    if (const char* home = std::getenv("HOME"); home && *home) {
        paths.push_back(std::string(home) + "/.local/share/fonts/DejaVuSans.ttf");
        paths.push_back(std::string(home) + "/.fonts/DejaVuSans.ttf");
    }
    return paths;
}

}  // namespace

std::shared_ptr<Font> Font::open(const std::string& fullPath) {
    auto& fonts = openFonts();
    if (auto found = fonts.find(fullPath); found != fonts.end()) {
        if (auto font = found->second.lock()) return font;
    }
    FT_Face face = nullptr;
    if (!library() || FT_New_Face(library(), fullPath.c_str(), 0, &face) != 0) {
        logAssetNotLoaded("font", fullPath, "cannot open the font file");
        return nullptr;
    }
    // The constructor is private, so std::make_shared cannot be used. From here the Font owns the
    // face and its destructor frees it.
    std::shared_ptr<Font> font(new Font(face, fullPath));
    fonts[fullPath] = font;
    return font;
}

const std::vector<std::string>& Font::defaultSystemFontPaths() {
    static const std::vector<std::string> paths = standardFontPaths();
    return paths;
}

void Font::setSystemFontPaths(std::vector<std::string> paths) {
    SystemFontLookup& lookup = systemFontLookup();
    lookup.paths = std::move(paths);
    // Drops only this lookup's reference; holders of the old font keep it.
    lookup.font.reset();
    lookup.searched = false;
}

std::shared_ptr<Font> Font::systemFont() {
    SystemFontLookup& lookup = systemFontLookup();
    if (lookup.searched) return lookup.font;
    // Set before the search so that a failure is remembered too, and neither repeated nor logged
    // again.
    lookup.searched = true;
    std::error_code ec;
    for (const std::string& path : lookup.paths) {
        // Skipping absent files here avoids a log line from open for each of them. The error code
        // keeps the check from throwing.
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        if ((lookup.font = open(path))) return lookup.font;
    }
    logAssetNotLoaded(
        "font", "DejaVu Sans",
        "not found in " + std::to_string(lookup.paths.size()) + " standard places; text will not be drawn");
    return nullptr;
}

Font::~Font() {
    FT_Done_Face(face_);
}

void Font::setPixelSize(float size) {
    // Sizes are held in 64ths of a pixel: 12.5 becomes 800. The lower bound of 1 keeps the value
    // apart from the initial 0, so the first call always reaches FreeType.
    const int size26_6 = std::max(1, static_cast<int>(std::lround(size * 64)));
    if (size26_6 == size26_6_) return;
    size26_6_ = size26_6;
    // At 72 dpi a point is one pixel, so the size means pixels per em. Width 0 means the same as
    // the height.
    FT_Set_Char_Size(face_, 0, size26_6_, 72, 72);
}

float Font::getAscender() const {
    return static_cast<float>(face_->size->metrics.ascender) / 64.0f;
}

float Font::getDescender() const {
    return static_cast<float>(face_->size->metrics.descender) / 64.0f;
}

float Font::getLineHeight() const {
    return static_cast<float>(face_->size->metrics.height) / 64.0f;
}

const Glyph& Font::glyph(char32_t codepoint) {
    const auto key = std::make_pair(size26_6_, codepoint);
    if (auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
    // The entry is made before loading, so a glyph that fails to load stays cached as an empty one
    // with no advance and is not tried again. References into the map remain valid as more glyphs
    // are added.
    Glyph& glyph = glyphs_[key];
    if (FT_Load_Char(face_, codepoint, FT_LOAD_RENDER) != 0) return glyph;
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
    glyph.coverage.resize(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.height));
    for (int row = 0; row < glyph.height; ++row) {
        // FreeType rows can be padded, so the source steps by pitch while the copy is packed to
        // the glyph's width.
        const unsigned char* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        std::copy(source, source + glyph.width, glyph.coverage.begin() + row * glyph.width);
    }
    return glyph;
}

float Font::kerning(char32_t left, char32_t right) const {
    if (!FT_HAS_KERNING(face_)) return 0;
    FT_Vector delta{};
    FT_Get_Kerning(face_, FT_Get_Char_Index(face_, left), FT_Get_Char_Index(face_, right), FT_KERNING_DEFAULT,
                   &delta);
    return static_cast<float>(delta.x) / 64.0f;
}

}  // namespace eng
