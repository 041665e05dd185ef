#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct FT_FaceRec_;

namespace eng {

// One rasterised glyph: 8-bit coverage rows, placed relative to the pen on the baseline.
struct Glyph {
    int width = 0;
    int height = 0;
    int left = 0;  // from the pen to the first column
    int top = 0;   // from the baseline up to the first row
    float advance = 0;
    std::vector<uint8_t> coverage;
};

// A font file opened with FreeType. Glyphs are rasterised on demand and kept per pixel size.
class Font {
public:
    // The face in a font file, shared per path; null after a log line when it cannot be read.
    static std::shared_ptr<Font> open(const std::string& fullPath);
    // DejaVu Sans from the first standard place that holds it; null when none does, logged once.
    static std::shared_ptr<Font> systemFont();
    // Where systemFont() looks, in order; setting the list forgets the face found before.
    static const std::vector<std::string>& defaultSystemFontPaths();
    static void setSystemFontPaths(std::vector<std::string> paths);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& getPath() const { return path_; }
    // Selects the size (pixels per em) that the metrics and glyphs below refer to.
    void setPixelSize(float size);
    float getAscender() const;
    float getDescender() const;  // negative: below the baseline
    float getLineHeight() const;
    const Glyph& glyph(char32_t codepoint);
    float kerning(char32_t left, char32_t right) const;

private:
    Font(FT_FaceRec_* face, std::string path) : face_(face), path_(std::move(path)) {}

    FT_FaceRec_* face_;
    std::string path_;
    int size26_6_ = 0;
    std::map<std::pair<int, char32_t>, Glyph> glyphs_;
};

}  // namespace eng
