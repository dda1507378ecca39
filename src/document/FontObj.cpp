#include "document/FontObj.h"

#include "document/SectionList.h"
#include "surface/Screen.h"

TFontObj::TFontObj(std::unique_ptr<TMyFont> font, int16_t runStart)
    : RunStart(runStart)
    , Font(std::move(font))
{
    Font->OnChange = [this] { Remeasure(); };
    Remeasure();
}

std::unique_ptr<TFontObj> TFontObj::Duplicate() const
{
    auto copy = std::make_unique<TMyFont>();
    copy->Assign(*Font);
    auto run = std::make_unique<TFontObj>(std::move(copy), RunStart);
    // Print copies keep the metrics of the moment they were made.
    run->Font->OnChange = nullptr;
    run->Link = Link;
    return run;
}

// Always on the screen, never on the canvas drawn on: layout metrics are the
// screen's, also when printing.
void TFontObj::Remeasure()
{
    const TTextMetrics metrics = Screen().GetTextMetrics(*Font);
    Height = static_cast<int16_t>(metrics.Height);
    LineSpacing = static_cast<int16_t>(metrics.Height + metrics.ExternalLeading);
    Descent = static_cast<int16_t>(metrics.Descent);
    Overhang = static_cast<int16_t>(metrics.Overhang);
}

void TFontObj::RefreshFont(const TSectionList& document)
{
    Font->ApplyDefaults(document, Link ? document.HotSpotColor : document.FontColor);
}
