/*
 * Keeps the font of a run as one tagged word that points to a shared measured look or to a font of
 * the run's own. Runs start on a shared look unless handed a font, and get moves them to their own
 * before it can be changed. SetFont and RefreshChangedFont change an own font in place, but point
 * other runs to another look. The copy bit survives these moves.
 */
#include "document/FontObj.h"

#include "document/FontLooks.h"
#include "document/SectionList.h"
#include "surface/Screen.h"

namespace {

TRunMetrics ScreenMetricsOf(const TFont& font)
{
    return TRunMetrics::Of(Screen().GetTextMetrics(font));
}

} // namespace

TRunFont::TRunFont(std::unique_ptr<TMyFont> own)
{
    const TRunMetrics metrics = ScreenMetricsOf(*own);
    Keep(std::move(own), metrics);
}

void TRunFont::Release() const
{
    // Shared looks outlive the runs, so only an own font is deleted.
    if (Owned()) {
        delete Own();
    }
    FWord = 0;
}

void TRunFont::Keep(std::unique_ptr<TMyFont> own, TRunMetrics metrics) const
{
    // Read first, since Release clears the word and the copy bit with it.
    const bool copy = Copy();
    Release();
    auto* kept = new TOwn { std::move(own), metrics };
    if (!copy) {
        // The handler holds kept, not this: the run may move in its list while kept stays put.
        kept->Font->OnChange = [kept] { kept->Metrics = ScreenMetricsOf(*kept->Font); };
    }
    // An own font at 0x1000 gives 0x1001 when followed, 0x1003 for a copy.
    FWord = reinterpret_cast<std::uintptr_t>(kept) | OwnBit | (copy ? CopyBit : 0);
}

void TRunFont::Show(const TMeasuredLook& look, bool copy)
{
    Release();
    FWord = reinterpret_cast<std::uintptr_t>(&look) | (copy ? CopyBit : 0);
}

TMyFont* TRunFont::get() const
{
    if (!Owned()) {
        const TMeasuredLook& look = *Measured();
        // The metrics come along unmeasured, so a copy keeps those of its making.
        Keep(std::make_unique<TMyFont>(look.Look), look.Metrics);
    }
    return Own()->Font.get();
}

TFontObj::TFontObj(std::unique_ptr<TMyFont> font, int16_t runStart)
    : RunStart(runStart)
    , Font(std::move(font))
{
}

TFontObj::TFontObj(const TMyFont& font, int16_t runStart)
    : RunStart(runStart)
    , Font(SharedLook(font, 0).Measured(), false)
{
}

TFontObj::TFontObj(const TMyFont& look, int16_t runStart, TUnfollowed)
    : RunStart(runStart)
    , Font(SharedLook(look, 0).Measured(), true)
{
}

TFontObj TFontObj::Duplicate() const
{
    // Print copies keep the metrics of the moment they were made.
    TFontObj run(Font.Look(), RunStart, TUnfollowed {});
    run.Link = Link;
    return run;
}

void TFontObj::SetFont(const TMyFont& font)
{
    SetFont(SharedLook(font, 0));
}

void TFontObj::SetFont(const TSharedLook& look)
{
    if (Font.Owned()) {
        Font.Own()->Font->Assign(look);
        return;
    }
    const TMeasuredLook& measured = look.Measured();
    // A copy keeps its metrics: where the look's differ, it shows the look
    // as a font of its own.
    if (Font.Copy() && measured.Metrics != Font.Measured()->Metrics) {
        Font.Keep(std::make_unique<TMyFont>(look), Font.Measured()->Metrics);
        return;
    }
    Font.Show(measured, Font.Copy());
}

void TFontObj::RefreshChangedFont(const TFontDefaults& defaults)
{
    const TSectionList& document = defaults.Document;
    const TColor color = Link ? defaults.LinkColor : defaults.Color;
    if (Font.Owned()) {
        Font.Own()->Font->ApplyDefaults(document, color);
        return;
    }
    const TSharedLook& shown = Font.Measured()->Look;
    const TSharedLook& refreshed = shown.WithDefaults(defaults, color);
    // The table holds one look of each, so comparing addresses tells whether anything changed.
    if (&refreshed != &shown) {
        SetFont(refreshed);
    }
}
