#include "document/FontObj.h"

#include "document/FontLooks.h"
#include "document/SectionList.h"
#include "surface/Screen.h"

TRunFont::TRunFont(TFontObj* run, const TMyFont& look)
    : FRun(run)
    , FFont(&SharedLook(look, 0))
{
}

TRunFont::TRunFont(TFontObj* run, const TSharedLook& look)
    : FRun(run)
    , FFont(&look)
{
}

TRunFont::TRunFont(TFontObj* run, std::unique_ptr<TMyFont> own)
    : FRun(run)
    , FFont(own.get())
    , FOwn(std::move(own))
{
    Follow();
}

TMyFont* TRunFont::get() const
{
    if (!FOwn) {
        FOwn = std::make_unique<TMyFont>(*FFont);
        FFont = FOwn.get();
        Follow();
    }
    return FOwn.get();
}

void TRunFont::FollowRun() const
{
    FOwn->OnChange = [run = FRun] { run->Remeasure(); };
}

TFontObj::TFontObj(std::unique_ptr<TMyFont> font, int16_t runStart)
    : RunStart(runStart)
    , Font(this, std::move(font))
{
    Remeasure();
}

TFontObj::TFontObj(const TMyFont& font, int16_t runStart)
    : RunStart(runStart)
    , Font(this, font)
{
    Remeasure();
}

TFontObj::TFontObj(const TSharedLook& look, int16_t runStart)
    : RunStart(runStart)
    , Font(this, look)
{
    Remeasure();
}

TFontObj::TFontObj(const TMyFont& look, int16_t runStart, TUnfollowed)
    : RunStart(runStart)
    , Font(nullptr, look)
{
    Remeasure();
}

TFontObj TFontObj::Duplicate() const
{
    // Print copies keep the metrics of the moment they were made.
    TFontObj run(Font.Look(), RunStart, TUnfollowed {});
    run.Link = Link;
    return run;
}

// Always on the screen, never on the canvas drawn on: layout metrics are the
// screen's, also when printing.
void TFontObj::Remeasure()
{
    const TTextMetrics metrics
        = Font.Owned() ? Screen().GetTextMetrics(Font.Look()) : Font.Shared().ScreenMetrics();
    Height = static_cast<int16_t>(metrics.Height);
    LineSpacing = static_cast<int16_t>(metrics.Height + metrics.ExternalLeading);
    Descent = static_cast<int16_t>(metrics.Descent);
    Overhang = static_cast<int16_t>(metrics.Overhang);
}

void TFontObj::SetFont(const TMyFont& font)
{
    SetFont(SharedLook(font, 0));
}

void TFontObj::SetFont(const TSharedLook& look)
{
    if (Font.FOwn) {
        Font.FOwn->Assign(look);
        return;
    }
    Font.FFont = &look;
    if (Font.FRun) {
        Remeasure();
    }
}

void TFontObj::RefreshChangedFont(const TFontDefaults& defaults)
{
    const TSectionList& document = defaults.Document;
    const TColor color = Link ? defaults.LinkColor : defaults.Color;
    if (Font.FOwn) {
        Font.FOwn->ApplyDefaults(document, color);
        return;
    }
    const TSharedLook& refreshed = Font.Shared().WithDefaults(defaults, color);
    if (&refreshed != &Font.Shared()) {
        SetFont(refreshed);
    }
}
