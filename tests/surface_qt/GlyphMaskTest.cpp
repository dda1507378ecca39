/*
 * Checks that glyph masks taken straight from the font engine equal those a painter produces. The
 * first test settles for which faces DrawnAsStored holds; the second asserts it for each font
 * before it compares StoredGlyphMask with RenderGlyphMask, glyph by glyph. Both get their fonts
 * from RawFont.
 */
#include "surface/qt/GlyphMask.h"

#include <QFont>
#include <QImage>
#include <QRawFont>
#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

QRawFont RawFont(const char* family, int pixels, bool bold, bool italic)
{
    QFont font(QString::fromLatin1(family));
    // A size in pixels keeps the glyphs independent of the screen's resolution, which a size in
    // points would bring in.
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    font.setKerning(false);
    return QRawFont::fromFont(font);
}

TEST(GlyphMaskTest, FacesTheirFilesHoldAreDrawnAsStored)
{
    struct Case {
        const char* Family;
        bool Bold;
        bool Italic;
        bool AsStored;
    } cases[] = {
        { "Liberation Serif", false, false, true },
        { "Liberation Serif", true, false, true },
        { "Liberation Serif", false, true, true },
        { "Liberation Serif", true, true, true },
        // Oblique, not italic.
        { "DejaVu Sans Mono", true, true, true },
        // One regular face: Qt makes the others bolder or slants them itself.
        { "WenQuanYi Micro Hei", false, false, true },
        { "WenQuanYi Micro Hei", true, false, false },
        { "WenQuanYi Micro Hei", false, true, false },
        { "WenQuanYi Micro Hei", true, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Family) + (c.Bold ? " bold" : "") + (c.Italic ? " italic" : ""));
        EXPECT_EQ(DrawnAsStored(RawFont(c.Family, 16, c.Bold, c.Italic)), c.AsStored);
    }
}

// Every glyph of Latin, Greek and Cyrillic, in faces of the pages and the
// fallback, small to large: the engine's coverage gives the very mask a
// painter draws.
TEST(GlyphMaskTest, StoredMasksAreThePaintedOnes)
{
    const QRawFont probe = RawFont("Liberation Serif", 16, false, false);
    // A single letter serves as a probe: an alpha map in another format than Alpha8 shows that
    // glyphs are not antialiased, and then there is nothing to compare.
    const quint32 letter = probe.glyphIndexesForString(QStringLiteral("H")).first();
    if (probe.alphaMapForGlyph(letter, QRawFont::PixelAntialiasing).format()
        != QImage::Format_Alpha8) {
        GTEST_SKIP() << "the font configuration turns antialiasing off: every mask is painted";
    }
    struct Case {
        const char* Family;
        int Pixels;
        bool Bold;
        bool Italic;
    } cases[] = {
        { "Liberation Serif", 16, false, false },
        { "Liberation Serif", 32, true, false },
        { "Liberation Serif", 20, false, true },
        { "Liberation Serif", 13, true, true },
        { "Liberation Sans", 7, false, false },
        { "Liberation Mono", 13, false, false },
        { "DejaVu Sans", 11, false, false },
        { "DejaVu Sans Mono", 45, true, true },
        { "WenQuanYi Micro Hei", 24, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Family) + " " + std::to_string(c.Pixels));
        const QRawFont font = RawFont(c.Family, c.Pixels, c.Bold, c.Italic);
        ASSERT_TRUE(DrawnAsStored(font));
        int inked = 0;
        for (char32_t code = 0x20; code < 0x530; ++code) {
            const QList<quint32> glyphs = font.glyphIndexesForString(QString::fromUcs4(&code, 1));
            // Glyph 0 stands for a missing character, so codes that the face lacks are passed
            // over.
            if (glyphs.size() != 1 || glyphs.first() == 0) {
                continue;
            }
            const std::optional<TGlyphMask> stored = StoredGlyphMask(font, glyphs.first());
            // This has to stop the test, as the comparisons below dereference the mask. Position
            // and size come before the coverage, so that a failure names the simplest difference.
            ASSERT_TRUE(stored.has_value()) << std::hex << static_cast<uint32_t>(code);
            const TGlyphMask painted = RenderGlyphMask(font, glyphs.first(), 4 * c.Pixels);
            ASSERT_EQ(stored->Left, painted.Left) << std::hex << static_cast<uint32_t>(code);
            ASSERT_EQ(stored->Top, painted.Top) << std::hex << static_cast<uint32_t>(code);
            ASSERT_EQ(stored->Width, painted.Width) << std::hex << static_cast<uint32_t>(code);
            ASSERT_EQ(stored->Height, painted.Height) << std::hex << static_cast<uint32_t>(code);
            ASSERT_EQ(stored->Coverage, painted.Coverage)
                << std::hex << static_cast<uint32_t>(code);
            // Blank glyphs such as the space have width 0; they are compared but not counted.
            inked += stored->Width > 0;
        }
        // Guards against a loop that skipped nearly everything: the visible ASCII characters, 0x21
        // to 0x7E, alone make 94.
        EXPECT_GT(inked, 90);
    }
}

} // namespace
