#include "surface/qt/QtFontFace.h"

#include "surface/MulDiv.h"
#include "surface/NarrowAdvances.h"
#include "surface/RecentEntries.h"
#include "surface/UnicodeText.h"
#include "surface/qt/ColourGlyphs.h"
#include "surface/qt/FaceSubstitution.h"
#include "surface/qt/ImageTarget.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

QFont QtFont(const TFont& font)
{
    const TFaceChoice choice = SubstituteFace(font.Name());
    const bool fixed = font.Pitch() == TFontPitch::fpFixed;
    QFont result(choice.Family);
    result.setStyleHint(fixed ? QFont::TypeWriter : choice.Hint);
    result.setFixedPitch(fixed);
    // 96 pixels per inch, whatever the device: printing maps the page so that
    // one unit is one screen pixel.
    result.setPixelSize(std::max(1, MulDiv(std::abs(font.Size()), 96, 72)));
    result.setBold((font.Style() & fsBold) != 0);
    result.setItalic((font.Style() & fsItalic) != 0);
    result.setKerning(false);
    return result;
}

using TFaceKey = std::tuple<const std::string*, int, TFontStyles, TFontPitch>;
using TFaceMap = std::map<TFaceKey, std::unique_ptr<TQtFontFace>>;

// Faces hold Qt font engines, so they go with the application, not at exit.
std::unique_ptr<TFaceMap> Faces;

// An empty entry has no name, which no font has.
struct TRecentFace {
    const TQtFontFace* Face = nullptr;
    const std::string* Name = nullptr;
    int Size = 0;
    TFontStyles Styles = 0;
    TFontPitch Pitch = TFontPitch::fpDefault;
};
TRecentEntries<TRecentFace, 8> RecentFaces;

// Fonts with equal stamps have one face, and a canvas mostly takes its font
// from one of the few looks of a page. Stamps start at 1: an empty entry
// matches no font.
struct TStampedFace {
    uint64_t Stamp = 0;
    const TQtFontFace* Face = nullptr;
};
std::array<TStampedFace, 16> StampedFaces;

// Pictographs (emoticons, symbols, transport, food, ...): browsers draw them
// with a colour emoji face even where the text's face has glyphs of its own.
bool IsPictograph(char32_t c)
{
    return c >= 0x1F000 && c <= 0x1FAFF;
}

// Ideographs, kana, Hangul and the full-width forms: a full em wide in
// monospaced faces and proportional ones alike.
bool IsFullWidth(char32_t c)
{
    return (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3)
        || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F)
        || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6)
        || (c >= 0x20000 && c <= 0x3FFFD);
}

// The font whose fallback draws c where font lacks it. Unhinted: the hinter
// would first load a few dozen glyphs from all over a CJK face to measure its
// script, most of the face's pages, and the CJK faces' own configuration
// asks for no hinting. Text in a monospaced face takes full-width characters
// from the face proportional text finds, which draws them alike: one CJK face
// mapped, not its monospaced twin beside it.
QFont FallbackSearchFont(const QFont& font, char32_t c)
{
    QFont search(font);
    search.setHintingPreference(QFont::PreferNoHinting);
    if (IsFullWidth(c) && QFontInfo(font).fixedPitch()) {
        search.setFixedPitch(false);
        search.setStyleHint(QFont::SansSerif);
    }
    return search;
}

void ReleaseFaces()
{
    StampedFaces = {};
    RecentFaces.Clear();
    Faces.reset();
}

} // namespace

TQtFontFace::TQtFontFace(const TFont& font)
    : FFont(QtFont(font))
    , FRawFont(QRawFont::fromFont(FFont))
    , FAsStored(DrawnAsStored(FRawFont))
    , FFonts { FRawFont }
{
    const QFontMetrics metrics(FFont);
    FAscent = metrics.ascent();
    FMetrics.Height = metrics.ascent() + metrics.descent();
    FMetrics.ExternalLeading = std::max(0, metrics.leading());
    FMetrics.Descent = metrics.descent();
    FMetrics.Overhang = 0;
    FUnderlinePos = metrics.underlinePos();
    FStrikeOutPos = metrics.strikeOutPos();
    FLineWidth = std::max(1, metrics.lineWidth());
    FAdvances.fill(NotMeasured);
    FBlockAdvances.fill(UnmeasuredBlock.data());
    for (std::size_t block = 0; block < NarrowEnd / 256; ++block) {
        FBlockAdvances[block] = FAdvances.data() + 256 * block;
    }
}

const std::array<int, 256> TQtFontFace::UnmeasuredBlock = [] {
    std::array<int, 256> advances {};
    advances.fill(NotMeasured);
    return advances;
}();

int TQtFontFace::MeasureNarrow(char16_t c) const
{
    const QChar character(c);
    if (FRawFont.supportsCharacter(character)) {
        const QList<quint32> glyphs = FRawFont.glyphIndexesForString(QString(character));
        FGlyphs[c] = glyphs.isEmpty() ? 0 : glyphs.first();
    }
    FAdvances[c] = QFontMetrics(FFont).horizontalAdvance(character);
    return FAdvances[c];
}

const TQtFontFace& TQtFontFace::Of(const TFont& font)
{
    if (!Faces) {
        Faces = std::make_unique<TFaceMap>();
        qAddPostRoutine(ReleaseFaces);
    }
    TStampedFace& stamped = StampedFaces[font.Stamp() % StampedFaces.size()];
    if (stamped.Stamp == font.Stamp()) {
        return *stamped.Face;
    }
    const TQtFontFace& face = Find(font);
    stamped = { font.Stamp(), &face };
    return face;
}

const TQtFontFace& TQtFontFace::Find(const TFont& font)
{
    const auto styles = static_cast<TFontStyles>(font.Style() & (fsBold | fsItalic));
    // Text switches between a few faces: the latest ones answer most
    // questions without building a key and searching the map.
    if (const TRecentFace* recent = RecentFaces.Find([&](const TRecentFace& entry) {
            return entry.Name == font.NameKey() && entry.Size == font.Size()
                && entry.Styles == styles && entry.Pitch == font.Pitch();
        })) {
        return *recent->Face;
    }
    const TFaceKey key { font.NameKey(), font.Size(), styles, font.Pitch() };
    std::unique_ptr<TQtFontFace>& face = (*Faces)[key];
    if (!face) {
        face = std::make_unique<TQtFontFace>(font);
    }
    RecentFaces.Add({ face.get(), font.NameKey(), font.Size(), styles, font.Pitch() });
    return *face;
}

int TQtFontFace::TextExtent(std::u16string_view text) const
{
    int width = 0;
    for (std::size_t i = WalkNarrow(FAdvances.data(), text, INT_MAX, width); i != text.size();
         ++i) {
        width += AdvanceAt(text, i);
    }
    return width;
}

// Advances are never negative, so the first character that passes the width
// ends the walk; the second half of a pair adds nothing, so the walk never
// stops inside a pair. Characters below U+0100 measured before are walked
// fast; from the first other one on, eight at a time (below U+0800 from one
// table, others from the blocks' advances, one by one only where one is not
// measured yet) keep text that fits to one comparison per eight, then one by
// one finds where it stops.
int TQtFontFace::CharsInWidth(std::u16string_view text, int width, int& extent) const
{
    const char16_t* const c = text.data();
    const std::size_t size = text.size();
    int used = 0;
    std::size_t i = WalkNarrow(FAdvances.data(), text, width, used);
    if (i != size && !KnownNarrow(FAdvances.data(), c[i])) {
        for (; size - i >= 8; i += 8) {
            int eight
                = AllNarrow(c + i) ? NarrowAdvanceOfEight(c + i) : MeasuredAdvanceOfEight(c + i);
            // One not measured yet, or half of a pair.
            if (eight < 0) {
                eight = 0;
                for (std::size_t j = i; j != i + 8; ++j) {
                    eight += AdvanceAt(text, j);
                }
            }
            if (used + eight > width) {
                break;
            }
            used += eight;
        }
    }
    for (; i != size; ++i) {
        const int next = used + AdvanceAt(text, i);
        if (next > width) {
            break;
        }
        used = next;
    }
    extent = used;
    return static_cast<int>(i);
}

int TQtFontFace::WideAdvanceAt(std::u16string_view text, std::size_t i) const
{
    const char16_t c = text[i];
    if (!IsSurrogate(c)) {
        return Wide(c).Advance;
    }
    if (IsLowSurrogate(c) && i > 0 && IsHighSurrogate(text[i - 1])) {
        return 0;
    }
    std::size_t count = 0;
    const char32_t code = CodePointAt(text, i, count);
    return Wide(count == 2 ? code : ReplacementCharacter).Advance;
}

TQtFontFace::TWideGlyph& TQtFontFace::Wide(char32_t c) const
{
    if (c >= 0x10000) {
        TWideGlyph& glyph = FAstral[c];
        if (glyph.Font < 0) {
            Measure(c, glyph);
        }
        return glyph;
    }
    std::unique_ptr<TGlyphBlock>& block = FBlocks[c >> 8];
    if (!block) {
        block = std::make_unique<TGlyphBlock>();
        block->Advances.fill(NotMeasured);
        // Halves of pairs are never measured alone.
        if (c >= NarrowEnd && !IsSurrogate(c)) {
            FBlockAdvances[c >> 8] = block->Advances.data();
        }
    }
    TWideGlyph& glyph = block->Glyphs[c & 0xFF];
    if (glyph.Font < 0) {
        Measure(c, glyph);
        (c < NarrowEnd ? FAdvances[c] : block->Advances[c & 0xFF]) = glyph.Advance;
    }
    return glyph;
}

void TQtFontFace::Measure(char32_t c, TWideGlyph& glyph) const
{
    const QString text = QString::fromUcs4(&c, 1);
    if (IsPictograph(c)) {
        // The face the font configuration names "emoji" (a colour one where
        // installed), at this face's size.
        QFont emoji(QStringLiteral("emoji"));
        emoji.setPixelSize(FFont.pixelSize());
        const QRawFont emojiFace = QRawFont::fromFont(emoji);
        if (emojiFace.supportsCharacter(static_cast<uint>(c))) {
            const QList<quint32> glyphs = emojiFace.glyphIndexesForString(text);
            if (!glyphs.isEmpty() && glyphs.first() != 0) {
                TakeFallback(emojiFace, glyphs.first(), glyph);
                return;
            }
        }
    }
    if (FRawFont.supportsCharacter(static_cast<uint>(c))) {
        glyph.Font = 0;
        const QList<quint32> glyphs = FRawFont.glyphIndexesForString(text);
        glyph.Glyph = glyphs.isEmpty() ? 0 : glyphs.first();
        glyph.Advance = QFontMetrics(FFont).horizontalAdvance(text);
        return;
    }
    // Laid out alone, the character comes in the face Qt's fallback chooses.
    QTextLayout layout(text, FallbackSearchFont(FFont, c));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.isEmpty() || runs.first().glyphIndexes().isEmpty()) {
        glyph.Font = 0;
        glyph.Glyph = 0;
        glyph.Advance = QFontMetrics(FFont).horizontalAdvance(text);
        return;
    }
    TakeFallback(runs.first().rawFont(), runs.first().glyphIndexes().first(), glyph);
}

void TQtFontFace::TakeFallback(const QRawFont& font, uint32_t index, TWideGlyph& glyph) const
{
    glyph.Glyph = index;
    const auto known = std::find(FFonts.begin(), FFonts.end(), font);
    glyph.Font = static_cast<int>(known - FFonts.begin());
    if (known == FFonts.end()) {
        FFonts.push_back(font);
    }
    const QList<QPointF> advances = font.advancesForGlyphIndexes({ glyph.Glyph });
    glyph.Advance = advances.isEmpty() ? 0 : qRound(advances.first().x());
}

const QRawFont& TQtFontFace::FallbackFont(int font) const
{
    return FFonts[static_cast<std::size_t>(font)];
}

void TQtFontFace::PlaceGlyphs(
    int x, std::u16string_view text, std::vector<TPlacedGlyph>& glyphs) const
{
    int penX = x;
    for (std::size_t i = 0; i < text.size();) {
        const char16_t c = text[i];
        if (c < 256) {
            // Font -1 keeps the character itself for Qt's drawing.
            const uint32_t glyph = NarrowGlyph(c);
            glyphs.push_back({ glyph != 0 ? 0 : -1, glyph != 0 ? glyph : c, penX });
            penX += FAdvances[c];
            ++i;
            continue;
        }
        std::size_t count = 0;
        char32_t code = CodePointAt(text, i, count);
        if (IsSurrogate(code)) {
            code = ReplacementCharacter;
        }
        const TWideGlyph& wide = Wide(code);
        glyphs.push_back({ wide.Font, wide.Glyph, penX });
        penX += wide.Advance;
        i += count;
    }
}

void TQtFontFace::DrawText(
    QPainter& painter, int x, int baseline, std::u16string_view text, TFontStyles styles) const
{
    // Kept between calls: a page draws thousands of pieces, and the runs
    // only borrow these arrays while they are drawn.
    thread_local std::vector<TPlacedGlyph> placed;
    thread_local std::vector<quint32> glyphs;
    thread_local std::vector<QPointF> positions;
    placed.clear();
    PlaceGlyphs(x, text, placed);
    bool fallbacks = false;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (placed[i].Font < 0) {
            // A character below U+0100 this face lacks: Qt finds another face
            // for it, and it still takes the advance measured for it.
            painter.setFont(FFont);
            painter.drawText(QPoint(placed[i].X, baseline),
                QString(QChar(static_cast<char16_t>(placed[i].Glyph))));
        }
        fallbacks = fallbacks || placed[i].Font > 0;
    }
    const std::size_t fonts = fallbacks ? FFonts.size() : 1;
    for (std::size_t font = 0; font < fonts; ++font) {
        glyphs.clear();
        positions.clear();
        for (const TPlacedGlyph& glyph : placed) {
            if (glyph.Font == static_cast<int>(font)) {
                glyphs.push_back(glyph.Glyph);
                positions.emplace_back(glyph.X, baseline);
            }
        }
        if (glyphs.empty()) {
            continue;
        }
        if (font > 0 && DropsColourGlyphs(painter) && IsEmojiFace(FFonts[font])) {
            DrawGlyphsAsPictures(
                painter, FFonts[font], glyphs.data(), positions.data(), glyphs.size());
        } else {
            QGlyphRun run;
            run.setRawFont(FFonts[font]);
            run.setRawData(glyphs.data(), positions.data(), static_cast<int>(glyphs.size()));
            painter.drawGlyphRun(QPointF(0, 0), run);
        }
    }
    const int penX = x + TextExtent(text);
    const QColor ink = painter.pen().color();
    if (styles & fsUnderline) {
        painter.fillRect(QRect(x, baseline + FUnderlinePos, penX - x, FLineWidth), ink);
    }
    if (styles & fsStrikeOut) {
        painter.fillRect(QRect(x, baseline - FStrikeOutPos, penX - x, FLineWidth), ink);
    }
}

bool TQtFontFace::HasGlyphs(std::u16string_view text) const
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c < 256) {
            if (NarrowGlyph(c) == 0) {
                return false;
            }
        } else if (IsSurrogate(c) || Wide(c).Font != 0) {
            // Pairs and fallback faces (colour emoji among them) go to Qt.
            return false;
        }
    }
    return true;
}

const TGlyphMask& TQtFontFace::MaskOf(
    uint32_t glyph, int advance, std::unique_ptr<TGlyphMask>& mask) const
{
    if (mask) {
        return *mask;
    }
    if (std::optional<TGlyphMask> stored
        = FAsStored ? StoredGlyphMask(FRawFont, glyph) : std::nullopt) {
        mask = std::make_unique<TGlyphMask>(std::move(*stored));
    } else {
        // Ink stays well within a few line heights of the pen.
        const int reach = 2 * (FMetrics.Height + advance) + 1;
        mask = std::make_unique<TGlyphMask>(RenderGlyphMask(FRawFont, glyph, reach));
    }
    return *mask;
}

void TQtFontFace::BlendText(const TImageTarget& target, int x, int baseline,
    std::u16string_view text, TFontStyles styles, QRgb colour, const QRect* clip) const
{
    int penX = x;
    for (const char16_t c : text) {
        int advance = 0;
        const TGlyphMask* mask = nullptr;
        if (c < 256) {
            advance = Advance(c);
            mask = &MaskOf(FGlyphs[c], advance, FMasks[c]);
        } else {
            TWideGlyph& wide = Wide(c);
            advance = wide.Advance;
            mask = &MaskOf(wide.Glyph, advance, wide.Mask);
        }
        if (mask->Width > 0) {
            target.Blend(*mask, penX, baseline, colour, clip);
        }
        penX += advance;
    }
    if (styles & fsUnderline) {
        target.Fill(QRect(x, baseline + FUnderlinePos, penX - x, FLineWidth), colour, clip);
    }
    if (styles & fsStrikeOut) {
        target.Fill(QRect(x, baseline - FStrikeOutPos, penX - x, FLineWidth), colour, clip);
    }
}
