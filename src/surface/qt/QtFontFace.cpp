#include "surface/qt/QtFontFace.h"

#include "surface/MulDiv.h"
#include "surface/qt/AnsiCodePage.h"
#include "surface/qt/FaceSubstitution.h"
#include "surface/qt/ImageTarget.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <tuple>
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
std::array<TRecentFace, 8> RecentFaces;
std::size_t NextRecentFace = 0;

// Fonts with equal stamps have one face, and a canvas mostly takes its font
// from one of the few looks of a page. Stamps start at 1: an empty entry
// matches no font.
struct TStampedFace {
    uint64_t Stamp = 0;
    const TQtFontFace* Face = nullptr;
};
std::array<TStampedFace, 16> StampedFaces;

void ReleaseFaces()
{
    StampedFaces = {};
    RecentFaces = {};
    Faces.reset();
}

} // namespace

TQtFontFace::TQtFontFace(const TFont& font)
    : FFont(QtFont(font))
    , FRawFont(QRawFont::fromFont(FFont))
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
    for (int byte = 0; byte < 256; ++byte) {
        const QChar character(AnsiToUnicode(static_cast<unsigned char>(byte)));
        FAdvances[static_cast<std::size_t>(byte)] = metrics.horizontalAdvance(character);
        if (FRawFont.supportsCharacter(character)) {
            const QList<quint32> glyphs = FRawFont.glyphIndexesForString(QString(character));
            FGlyphs[static_cast<std::size_t>(byte)] = glyphs.isEmpty() ? 0 : glyphs.first();
        }
    }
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
    for (const TRecentFace& recent : RecentFaces) {
        if (recent.Name == font.NameKey() && recent.Size == font.Size() && recent.Styles == styles
            && recent.Pitch == font.Pitch()) {
            return *recent.Face;
        }
    }
    const TFaceKey key { font.NameKey(), font.Size(), styles, font.Pitch() };
    std::unique_ptr<TQtFontFace>& face = (*Faces)[key];
    if (!face) {
        face = std::make_unique<TQtFontFace>(font);
    }
    RecentFaces[NextRecentFace] = { face.get(), font.NameKey(), font.Size(), styles, font.Pitch() };
    NextRecentFace = (NextRecentFace + 1) % RecentFaces.size();
    return *face;
}

int TQtFontFace::TextExtent(std::string_view text) const
{
    int width = 0;
    for (const char c : text) {
        width += FAdvances[static_cast<unsigned char>(c)];
    }
    return width;
}

void TQtFontFace::DrawText(
    QPainter& painter, int x, int baseline, std::string_view text, TFontStyles styles) const
{
    // Kept between calls: a page draws thousands of pieces, and the run
    // only borrows these arrays while it is drawn.
    thread_local std::vector<quint32> glyphs;
    thread_local std::vector<QPointF> positions;
    glyphs.clear();
    positions.clear();
    int penX = x;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (FGlyphs[byte] != 0) {
            glyphs.push_back(FGlyphs[byte]);
            positions.emplace_back(penX, baseline);
        } else {
            // A character this face lacks: Qt finds another face for it, and it
            // still takes the advance measured for it.
            painter.setFont(FFont);
            painter.drawText(QPoint(penX, baseline), QString(QChar(AnsiToUnicode(byte))));
        }
        penX += FAdvances[byte];
    }
    if (!glyphs.empty()) {
        QGlyphRun run;
        run.setRawFont(FRawFont);
        run.setRawData(glyphs.data(), positions.data(), static_cast<int>(glyphs.size()));
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
    const QColor ink = painter.pen().color();
    if (styles & fsUnderline) {
        painter.fillRect(QRect(x, baseline + FUnderlinePos, penX - x, FLineWidth), ink);
    }
    if (styles & fsStrikeOut) {
        painter.fillRect(QRect(x, baseline - FStrikeOutPos, penX - x, FLineWidth), ink);
    }
}

bool TQtFontFace::HasGlyphs(std::string_view text) const
{
    return std::all_of(text.begin(), text.end(),
        [this](char c) { return FGlyphs[static_cast<unsigned char>(c)] != 0; });
}

void TQtFontFace::BlendText(const TImageTarget& target, int x, int baseline, std::string_view text,
    TFontStyles styles, QRgb colour, const QRect* clip) const
{
    int penX = x;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        std::unique_ptr<TGlyphMask>& mask = FMasks[byte];
        if (!mask) {
            // Ink stays well within a few line heights of the pen.
            const int reach = 2 * (FMetrics.Height + FAdvances[byte]) + 1;
            mask = std::make_unique<TGlyphMask>(RenderGlyphMask(FRawFont, FGlyphs[byte], reach));
        }
        if (mask->Width > 0) {
            target.Blend(*mask, penX, baseline, colour, clip);
        }
        penX += FAdvances[byte];
    }
    if (styles & fsUnderline) {
        target.Fill(QRect(x, baseline + FUnderlinePos, penX - x, FLineWidth), colour, clip);
    }
    if (styles & fsStrikeOut) {
        target.Fill(QRect(x, baseline - FStrikeOutPos, penX - x, FLineWidth), colour, clip);
    }
}
