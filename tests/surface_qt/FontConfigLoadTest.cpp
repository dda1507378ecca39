// The configuration read for the font database matches fonts as the one
// fontconfig reads by itself does: same faces, same hinting and the rest.

#include "surface/qt/FontConfigLoad.h"

#include <fontconfig/fontconfig.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::string Match(FcConfig* config, const char* name)
{
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
        FcNameParse(reinterpret_cast<const FcChar8*>(name)), FcPatternDestroy);
    // Fontconfig needs both substitutions before a match: first the rules of the given
    // configuration, then defaults for what the pattern still leaves open.
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result;
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(
        FcFontMatch(config, pattern.get(), &result), FcPatternDestroy);
    if (!match) {
        return "no match";
    }
    // The unparsed name lists the properties of the match as text, so comparing two strings
    // compares faces and rendering settings together. The caller owns it and frees it after
    // copying.
    FcChar8* text = FcNameUnparse(match.get());
    std::string unparsed(reinterpret_cast<const char*>(text));
    FcStrFree(text);
    return unparsed;
}

TEST(FontConfigLoadTest, MatchesFontsAsFontconfigsOwnReading)
{
    TFontConfigLoad load;
    // The current configuration is taken only after the load has finished.
    load.Wait();
    FcConfig* read = FcConfigGetCurrent();
    ASSERT_NE(read, nullptr);
    FcConfig* own = FcInitLoadConfigAndFonts();
    ASSERT_NE(own, nullptr);
    const char* names[] = { "Times New Roman", "Arial:bold", "Courier New:italic", "serif:size=9",
        "monospace:pixelsize=13", "sans-serif:lang=zh-cn", "DejaVu Sans Mono:pixelsize=8",
        "Nonexistent Face" };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const std::string match = Match(read, name);
        EXPECT_NE(match, "no match");
        EXPECT_EQ(match, Match(own, name));
    }
    // Only the configuration loaded here is released; FcConfigGetCurrent hands out no reference of
    // its own.
    FcConfigDestroy(own);
}

} // namespace
