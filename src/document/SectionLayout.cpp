#include "document/Section.h"

#include "document/LineBreaks.h"
#include "document/SectionList.h"
#include "document/WideScript.h"
#include "surface/MulDiv.h"
#include "surface/NarrowAdvances.h"
#include "surface/Utf16.h"

#include <algorithm>
#include <climits>
#include <string_view>
#include <vector>

namespace {

constexpr int16_t NoImageAhead = 9999;
// The most lines reserved from the first line's guess.
constexpr int LinesReservedAhead = 8;

bool IsBreak(char16_t c)
{
    return c == ' ' || c == ImagePlaceholder;
}

// Where, besides blanks and images, a line may end: after a unit when the
// Unicode line-breaking rules allow it and a character of a script without
// blanks stands on either side. Text without such characters breaks exactly
// at its blanks, as it always did. Inside a word (between blanks) the rules
// depend on the word alone, so they are worked out word by word, for the
// words that line breaking asks about.
class TScriptBreaks {
public:
    explicit TScriptBreaks(const TSection& section)
        : FSection(section)
        , FText(std::u16string_view(section.Text)
                    .substr(0, static_cast<std::size_t>(section.TextLen)))
    {
    }

    // After unit i, which is not the last.
    bool After(std::size_t i)
    {
        if (FText[i] == ' ' || FText[i + 1] == ' ' || !FSection.HoldsWideScript()) {
            return false;
        }
        if (FKnown.empty()) {
            FKnown.assign(FText.size(), Unknown);
        }
        if (FKnown[i] == Unknown) {
            WorkOutWord(i);
        }
        return FKnown[i] == Allowed;
    }

private:
    enum : uint8_t { Unknown, Allowed, Denied };

    void WorkOutWord(std::size_t i)
    {
        std::size_t start = i;
        while (start > 0 && FText[start - 1] != ' ') {
            --start;
        }
        std::size_t end = i + 1;
        while (end < FText.size() && FText[end] != ' ') {
            ++end;
        }
        const std::u16string_view word = FText.substr(start, end - start);
        std::fill(FKnown.begin() + static_cast<std::ptrdiff_t>(start),
            FKnown.begin() + static_cast<std::ptrdiff_t>(end), Denied);
        if (!HasWideScript(word)) {
            return;
        }
        // Kept between words and sections: most words are short.
        thread_local std::vector<TLineBreak> rules;
        FindLineBreaks(word, rules);
        for (std::size_t k = 0; k + 1 < word.size(); ++k) {
            if (rules[k] == TLineBreak::Allowed
                && (IsWideScript(word[k]) || IsWideScript(word[k + 1]))) {
                FKnown[start + k] = Allowed;
            }
        }
    }

    const TSection& FSection;
    std::u16string_view FText;
    std::vector<uint8_t> FKnown;
};

// Widths follow the face, size, pitch and boldness or slant alone, so
// measuring keeps the selected font when only colour, underline or strike-out
// differ: a link in running text costs no font selection. A font of the same
// stamp is the same in every field.
void SelectMeasuringFont(TCanvas& canvas, const TFont& font)
{
    constexpr TFontStyles shaping = fsBold | fsItalic;
    const TFont& selected = canvas.Font;
    if (selected.Stamp() == font.Stamp()) {
        return;
    }
    if (selected.Size() != font.Size() || ((selected.Style() ^ font.Style()) & shaping) != 0
        || selected.Pitch() != font.Pitch() || selected.NameKey() != font.NameKey()) {
        canvas.Font = font;
    }
}

} // namespace

// Measures pieces of text in the fonts of their runs, with the advances the
// canvas keeps for a font where it has them: extents are then sums of
// advances, and only the characters they do not tell need the font selected.
class TSection::TPieceMeasure {
public:
    explicit TPieceMeasure(TCanvas& canvas)
        : FCanvas(canvas)
    {
    }

    // The font of run; a shared look keeps its advances on the canvas.
    void Use(const TFontObj& run)
    {
        const TFont& font = run.Font.Look();
        if (&font == FFont) {
            return;
        }
        FFont = &font;
        const TSharedLook* look = run.Font.AsShared();
        FAdvances = look ? look->NarrowAdvancesOn(FCanvas) : FCanvas.NarrowAdvances(font);
    }

    // As TCanvas::CharsInWidth in the font in use.
    int CharsInWidth(std::u16string_view text, int width, int& extent)
    {
        if (!FAdvances) {
            SelectMeasuringFont(FCanvas, *FFont);
            return FCanvas.CharsInWidth(text, width, extent);
        }
        extent = 0;
        const std::size_t walked = WalkNarrow(FAdvances, text, width, extent);
        if (walked == text.size() || KnownNarrow(FAdvances, text[walked])) {
            return static_cast<int>(walked);
        }
        SelectMeasuringFont(FCanvas, *FFont);
        int rest = 0;
        const int more = FCanvas.CharsInWidth(text.substr(walked), width - extent, rest);
        extent += rest;
        return static_cast<int>(walked) + more;
    }

    // As TCanvas::TextExtent in the font in use.
    int TextExtent(std::u16string_view text)
    {
        if (!FAdvances) {
            SelectMeasuringFont(FCanvas, *FFont);
            return FCanvas.TextExtent(text);
        }
        int extent = 0;
        const std::size_t walked = WalkNarrow(FAdvances, text, INT_MAX, extent);
        if (walked == text.size()) {
            return extent;
        }
        SelectMeasuringFont(FCanvas, *FFont);
        return extent + FCanvas.TextExtent(text.substr(walked));
    }

private:
    TCanvas& FCanvas;
    const TFont* FFont = nullptr;
    const int* FAdvances = nullptr;
};

namespace {

// Widths are held at the largest 16-bit width, as TextWidth holds them.
int16_t Width16(int64_t width)
{
    return static_cast<int16_t>(std::clamp<int64_t>(width, INT16_MIN, INT16_MAX));
}

// The width of text and of its widest word (words end at blanks), where text
// is one piece of one run, in a font whose advances the canvas knows: every
// width is then the sum of its advances less the run's overhang, as TextWidth
// finds it piece by piece. False, with nothing measured, when an advance is
// not known: the characters are then for the canvas to measure.
bool SumWidths(
    std::u16string_view text, const int* advances, int overhang, int16_t& textWidth, int& widest)
{
    int64_t total = 0;
    int64_t word = 0;
    bool inWord = false;
    int most = 0;
    for (const char16_t c : text) {
        if (!KnownNarrow(advances, c)) {
            return false;
        }
        total += advances[c];
        if (c != ' ') {
            word += advances[c];
            inWord = true;
        } else if (inWord) {
            most = std::max<int>(most, Width16(word - overhang));
            word = 0;
            inWord = false;
        }
    }
    if (inWord) {
        most = std::max<int>(most, Width16(word - overhang));
    }
    textWidth = text.empty() ? 0 : Width16(total - overhang);
    widest = most;
    return true;
}

// The advances measuring uses for run, as TPieceMeasure::Use finds them;
// inline, as every text of one font asks twice.
[[gnu::always_inline]] inline const int* AdvancesOf(const TFontObj& run, TCanvas& canvas)
{
    const TSharedLook* look = run.Font.AsShared();
    return look ? look->NarrowAdvancesOn(canvas) : canvas.NarrowAdvances(run.Font.Look());
}

// The start of a centred or right-aligned line of textWidth in width.
int16_t AlignedStart(THorzAlign alignment, int width, int textWidth)
{
    return Low16(alignment == THorzAlign::Centre ? (width - textWidth) / 2 : width - textWidth);
}

} // namespace

TImageObj* TSection::ImageAt(int index) const
{
    for (const auto& image : *ImageObjs) {
        if (image->CharIndex == index) {
            return image.get();
        }
    }
    return nullptr;
}

TCoord TSection::ImageHeightAt(int index, TVertAlign& align) const
{
    const TImageObj* image = ImageAt(index);
    if (!image) {
        return -1;
    }
    align = image->ImageAlign;
    return image->BoxHeight;
}

int32_t TSection::ImageWidthAt(int index) const
{
    const TImageObj* image = ImageAt(index);
    return image ? image->BoxWidth : -1;
}

int TSection::NextImageFrom(int index) const
{
    for (const auto& image : *ImageObjs) {
        if (image->CharIndex >= index) {
            return image->CharIndex;
        }
    }
    return -1;
}

int16_t TSection::DistanceToImage(int index) const
{
    for (const auto& image : *ImageObjs) {
        if (image->CharIndex >= index) {
            return static_cast<int16_t>(image->CharIndex - index);
        }
    }
    return NoImageAhead;
}

// Selecting a font costs the backend a lookup, so the same font is not
// selected twice. Runs mostly differ in style or size: those are compared
// before the face name.
void TSection::SelectFont(TCanvas& canvas, const TFont& font)
{
    const TFont& selected = canvas.Font;
    if (selected.Stamp() == font.Stamp()) {
        return;
    }
    if (selected.Style() != font.Style() || selected.Size() != font.Size()
        || selected.Color() != font.Color() || !selected.SameLook(font)) {
        canvas.Font = font;
    }
}

// Whole-text widths can pass 16 bits; they are held at the largest width.
int16_t TSection::TextWidth(TCanvas& canvas, int start, int count, TTrailing trailing) const
{
    TRunWalk runs(*FontRuns, start);
    return TextWidth(canvas, start, count, trailing, runs);
}

int16_t TSection::TextWidth(
    TCanvas& canvas, int start, int count, TTrailing trailing, TRunWalk& runs) const
{
    count = std::min(count, TextLen - start);
    if (trailing == TTrailing::Trim) {
        while (count > 1 && Text[static_cast<std::size_t>(start + count - 1)] == ' ') {
            --count;
        }
    }
    TPieceMeasure measure(canvas);
    int64_t width = 0;
    int index = start;
    while (count > 0) {
        const int distance = DistanceToImage(index);
        if (distance == 0) {
            width += ImageWidthAt(index);
            ++index;
            --count;
            continue;
        }
        const TFontObj& run = runs.RunAt(index);
        measure.Use(run);
        const int piece = std::min({ distance, int(runs.RunLengthAt(index, TextLen)), count });
        // The canvas counts the overhang once in every extent; a piece's
        // width leaves it out.
        width += measure.TextExtent(
                     std::u16string_view(Text.data() + index, static_cast<std::size_t>(piece)))
            - run.Overhang();
        index += piece;
        count -= piece;
    }
    return static_cast<int16_t>(std::clamp<int64_t>(width, INT16_MIN, INT16_MAX));
}

int16_t TSection::CharsThatFit(TCanvas& canvas, int width, int start, int count) const
{
    TPieceMeasure measure(canvas);
    return CharsThatFit(measure, width, start, count, TRunWalk(*FontRuns, start), nullptr);
}

// The next image is found once for the walk, not for every piece: most
// sections have none.
int16_t TSection::CharsThatFit(TPieceMeasure& measure, int width, int start, int count,
    TRunWalk runs, int64_t* wholeWidth) const
{
    count = std::min(count, TextLen - start);
    if (count <= 0) {
        return 0;
    }
    const int end = start + count;
    int64_t used = 0;
    int index = start;
    int image = NextImageFrom(index);
    while (true) {
        if (index == image) {
            used += ImageWidthAt(index);
            if (used > width) {
                return static_cast<int16_t>(index - start);
            }
            if (++index >= end) {
                if (wholeWidth && end == TextLen) {
                    *wholeWidth = used;
                }
                return static_cast<int16_t>(count);
            }
            image = NextImageFrom(index);
            continue;
        }
        const TFontObj& run = runs.RunAt(index);
        measure.Use(run);
        const int distance = image < 0 ? NoImageAhead : image - index;
        const int most = std::min<int>(runs.RunLengthAt(index, TextLen), distance);
        const std::u16string_view piece(Text.data() + index, static_cast<std::size_t>(most));
        // The canvas counts the overhang once in every extent; a piece's
        // width leaves it out.
        int extent = 0;
        const int take = measure.CharsInWidth(
            piece, static_cast<int>(std::max<int64_t>(width - used + run.Overhang(), -1)), extent);
        if (index + take >= end) {
            if (wholeWidth && index + take == TextLen && take == most) {
                *wholeWidth = used + (take > 0 ? extent - run.Overhang() : 0);
            }
            return static_cast<int16_t>(count);
        }
        if (take != most) {
            return static_cast<int16_t>(index + take - start);
        }
        used += take > 0 ? extent - run.Overhang() : 0;
        index += take;
    }
}

int16_t TSection::PrepareImages(TCanvas& canvas)
{
    int16_t widest = 0;
    if (!Document) {
        return widest;
    }
    for (const auto& image : *ImageObjs) {
        int16_t overhang = 0;
        image->Measure(*Document, canvas, *FontRuns->FontAt(image->CharIndex, overhang));
        widest = std::max(widest, Saturated16(image->BoxWidth));
    }
    return widest;
}

TCoord TSection::Layout(TCanvas& canvas, TCoord y, int16_t width, int16_t& scrollWidth)
{
    int64_t oneLineWidth = -1;
    return LayOutLines(canvas, y, width, scrollWidth, oneLineWidth);
}

TCoord TSection::LayOutLines(
    TCanvas& canvas, TCoord y, int16_t width, int16_t& scrollWidth, int64_t& oneLineWidth)
{
    oneLineWidth = -1;
    BlockTop = y;
    BlockHeight = 0;
    LineList.Clear();
    if (TextLen == 0) {
        scrollWidth = 0;
        return 0;
    }
    // Most sections hold no image: nothing to measure.
    scrollWidth = ImageObjs->Count() == 0 ? width : std::max(width, PrepareImages(canvas));
    // The first line's count, once known; CharsThatFit finds the others.
    int firstCount = -1;
    if (LayOutOneLine(canvas, width, oneLineWidth, firstCount)) {
        return BlockHeight;
    }

    auto at = [this](int i) { return Text[static_cast<std::size_t>(i)]; };
    TScriptBreaks scriptBreaks(*this);
    auto scriptBreak = [&](int i) { return scriptBreaks.After(static_cast<std::size_t>(i)); };
    const int last = TextLen - 1;
    int start = 0;
    // The runs from the start of the line being made.
    TRunWalk runs(*FontRuns);
    TPieceMeasure measure(canvas);
    bool done = false;
    while (!done) {
        const int left = last - start + 1;
        if (left <= 0) {
            break;
        }
        // A line always takes at least one character, both units of a pair.
        int count = std::max<int>(start == 0 && firstCount >= 0
                ? firstCount
                : CharsThatFit(measure, width - Indent, start, left, runs,
                    start == 0 ? &oneLineWidth : nullptr),
            1);
        if (count == 1 && left > 1 && IsHighSurrogate(at(start)) && IsLowSurrogate(at(start + 1))) {
            count = 2;
        }
        if (count == left) {
            done = true;
        } else {
            int p = start + count - 1;
            if (at(p) == ' ') {
                // The blanks after the break stay on this line.
                while (count < left && at(p + 1) == ' ') {
                    ++p;
                    ++count;
                }
                done = count >= left;
            } else if (at(p + 1) == ImagePlaceholder) {
                // Break before the image.
            } else {
                while (!IsBreak(at(p)) && !scriptBreak(p) && p > start) {
                    --p;
                }
                if (p == start) {
                    // No break after the first character: the word stays whole,
                    // with its blanks, however wide it is.
                    p = start + count - 1;
                    while (p != last && !IsBreak(at(p + 1)) && !scriptBreak(p)) {
                        ++p;
                    }
                    while (p != last && at(p + 1) == ' ') {
                        ++p;
                    }
                    done = p == last;
                }
                count = p - start + 1;
            }
        }
        if (start == 0 && !done) {
            // The first line tells about how many follow: room for them at
            // once saves growing the list line by line.
            LineList.Reserve(std::min(TextLen / count + 1, LinesReservedAhead));
        }
        FinishLine(canvas, start, count, width, runs);
        start += count;
    }
    return BlockHeight;
}

// Most table cells hold a few words in one font: such a text is walked once,
// as CharsThatFit walks it. When it all fits, its one line is made at once,
// as FinishLine makes it; else the walk tells the first line's count.
bool TSection::LayOutOneLine(TCanvas& canvas, int16_t width, int64_t& oneLineWidth, int& firstCount)
{
    if (FontRuns->Count() != 1 || ImageObjs->Count() != 0 || TextLen > NoImageAhead) {
        return false;
    }
    const TFontObj& run = *FontRuns->Items(0);
    const int* advances = AdvancesOf(run, canvas);
    if (!advances) {
        return false;
    }
    const std::u16string_view text(Text.data(), static_cast<std::size_t>(TextLen));
    int extent = 0;
    const int room
        = static_cast<int>(std::max<int64_t>(int64_t { width } - Indent + run.Overhang(), -1));
    const std::size_t walked = WalkNarrow(advances, text, room, extent);
    if (walked != text.size()) {
        if (KnownNarrow(advances, text[walked])) {
            firstCount = static_cast<int>(walked);
        }
        return false;
    }
    oneLineWidth = extent - run.Overhang();
    LineRec line;
    if (Alignment == THorzAlign::Left) {
        line.StartX = Indent;
    } else {
        // As TextWidth without the trailing blanks.
        std::size_t count = text.size();
        while (count > 1 && text[count - 1] == ' ') {
            --count;
        }
        int trimmed = 0;
        WalkNarrow(advances, text.substr(0, count), INT_MAX, trimmed);
        const int textWidth = Width16(int64_t { trimmed } - run.Overhang());
        line.StartX = AlignedStart(Alignment, width, textWidth);
    }
    if (run.LineSpacing() > 0) {
        line.TextHeight = run.LineSpacing();
        line.LineDescent = run.Descent();
    }
    line.CharCount = TextLen;
    BlockHeight = line.TextHeight;
    LineList.Add(line);
    return true;
}

TCoord TSection::Place(TCanvas&, TCoord y, int16_t)
{
    BlockTop = y;
    return BlockHeight;
}

void TSection::FinishLine(TCanvas& canvas, int start, int count, int16_t width, TRunWalk& runs)
{
    LineRec line;
    // Centred and right-aligned lines ignore the indent and their trailing
    // blanks; they are measured before the walk leaves the line's start.
    if (Alignment == THorzAlign::Left) {
        line.StartX = Indent;
    } else {
        TRunWalk lineRuns = runs;
        const int textWidth = TextWidth(canvas, start, count, TTrailing::Trim, lineRuns);
        line.StartX = AlignedStart(Alignment, width, textWidth);
    }
    int16_t maxHeight = 0;
    for (int index = start; index < start + count; index = runs.RunEnd()) {
        const TFontObj& run = runs.RunAt(index);
        // On ties the first run wins.
        if (run.LineSpacing() > maxHeight) {
            maxHeight = run.LineSpacing();
            line.LineDescent = run.Descent();
        }
    }

    TCoord above = 0;
    TCoord below = 0;
    for (const auto& image : *ImageObjs) {
        if (image->CharIndex < start) {
            continue;
        }
        if (image->CharIndex >= start + count) {
            break;
        }
        const TCoord height = image->BoxHeight;
        if (image->ImageAlign == TVertAlign::Top) {
            below = std::max(below, height - maxHeight);
        } else if (image->ImageAlign == TVertAlign::Middle) {
            const int extent = (height - maxHeight) / 2 + 1;
            above = std::max(above, extent);
            below = std::max(below, extent);
        } else {
            above = std::max(above, height - maxHeight + line.LineDescent);
        }
    }

    BlockHeight = CoordSum(int64_t { BlockHeight } + maxHeight + above + below);
    line.StartIndex = static_cast<int16_t>(start);
    line.TextHeight = maxHeight;
    line.CharCount = static_cast<int16_t>(count);
    line.ExtraAbove = above;
    line.ExtraBelow = below;
    LineList.Add(line);
}

void TSection::WidthRange(TCanvas& canvas, int16_t& minWidth, int16_t& maxWidth)
{
    if (ImageObjs->Count() != 0) {
        PrepareImages(canvas);
    }
    // Most table cells hold a short text in one font: its words are summed in
    // one walk, without measuring each word again. TextWidth splits text at
    // NoImageAhead characters.
    if (FontRuns->Count() == 1 && ImageObjs->Count() == 0 && TextLen <= NoImageAhead) {
        const TFontObj& run = *FontRuns->Items(0);
        const int* advances = AdvancesOf(run, canvas);
        int16_t textWidth = 0;
        int widest = 0;
        if (advances
            && SumWidths(std::u16string_view(Text.data(), static_cast<std::size_t>(TextLen)),
                advances, run.Overhang(), textWidth, widest)) {
            maxWidth = Saturated16(textWidth + Indent);
            minWidth = TextCapacity == 0 ? 0 : Saturated16(widest + Indent);
            return;
        }
    }
    TRunWalk textRuns(*FontRuns);
    const int16_t textWidth = TextWidth(canvas, 0, TextLen, TTrailing::Keep, textRuns);
    maxWidth = Saturated16(textWidth + Indent);
    if (TextCapacity == 0) {
        minWidth = 0;
        return;
    }
    // Only blanks and the breaks of scripts without blanks separate words
    // here: an image glued to a word is part of it.
    TScriptBreaks scriptBreaks(*this);
    const bool wide = HoldsWideScript();
    int widest = 0;
    int word = 0;
    TRunWalk wordRuns(*FontRuns);
    const std::u16string_view text(Text.data(), static_cast<std::size_t>(TextLen));
    while (true) {
        int end = word;
        // Without wide scripts only a blank ends a word: found at once.
        if (!wide) {
            end = static_cast<int>(
                std::min(text.find(u' ', static_cast<std::size_t>(word)), text.size()));
        }
        while (end < TextLen && Text[static_cast<std::size_t>(end)] != ' ') {
            ++end;
            if (end < TextLen && scriptBreaks.After(static_cast<std::size_t>(end - 1))) {
                break;
            }
        }
        // A text of one word is as wide as the whole text, measured above.
        const int width = word == 0 && end >= TextLen
            ? textWidth
            : TextWidth(canvas, word, end - word, TTrailing::Keep, wordRuns);
        widest = std::max(widest, width);
        if (end >= TextLen) {
            break;
        }
        word = end;
        while (word < TextLen && Text[static_cast<std::size_t>(word)] == ' ') {
            ++word;
        }
    }
    minWidth = Saturated16(widest + Indent);
}

const LineRec* TSection::LineAt(TCoord y, TCoord& lineTop) const
{
    lineTop = 0;
    for (const LineRec* line : LineList) {
        const TCoord bottom = CoordSum(int64_t { lineTop } + line->FullHeight());
        if (bottom > y) {
            return line;
        }
        lineTop = bottom;
    }
    return nullptr;
}

bool TSection::LineAtY(TCoord y, TCoord& lineTop) const
{
    return LineAt(y, lineTop) != nullptr;
}
