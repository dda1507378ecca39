#include "TextSectionFixture.h"

#include "document/FontList.h"

#include <array>
#include <optional>

namespace {

// The test metrics, ten pixels taller.
class TTallScreen : public TTestScreen {
public:
    TTextMetrics GetTextMetrics(const TFont& font) override
    {
        TTextMetrics metrics = TestTextMetrics(font);
        metrics.Height += 10;
        return metrics;
    }
};

class LookCacheTest : public TTextSectionTest {
protected:
    // A section read as "plain bold link", its link in the document's link colour.
    TSection* ReadSection(TSectionList& document)
    {
        auto section = PlainThenBold();
        TMyFont link = Font(12, fsUnderline);
        link.SetColor(document.HotSpotColor);
        section->SetLink(hsHref, "next.htm", link);
        section->AppendText(u"link");
        TSection* kept = section.get();
        document.Add(std::move(section));
        return kept;
    }

    struct TExpected {
        std::string Name;
        int Size;
        TColor Text;
        TColor Link;
        int16_t Height;
    };

    static void ExpectDefaults(const TSection& section, const TExpected& expected)
    {
        const TFontList& runs = *section.FontRuns;
        ASSERT_EQ(runs.Count(), 3);
        for (int i = 0; i < runs.Count(); ++i) {
            SCOPED_TRACE(i);
            const TMyFont& look = runs[i]->Font.Look();
            EXPECT_EQ(look.Name(), expected.Name);
            EXPECT_EQ(look.Size(), expected.Size);
            EXPECT_EQ(look.Color(), i == 2 ? expected.Link : expected.Text);
            EXPECT_EQ(runs[i]->Height(), expected.Height);
        }
        EXPECT_EQ(runs[1]->Font.Look().Style(), fsBold);
        EXPECT_EQ(section.ItemFont.Name(), expected.Name);
        EXPECT_EQ(section.ItemFont.Size(), expected.Size);
    }
};

// Every run of a document asks for its look with the document's defaults:
// the answer must follow each change of them, in whichever way it is made,
// and two documents with different defaults must not see each other's.
TEST_F(LookCacheTest, RefreshedLooksFollowTheDefaultsOfTheirDocument)
{
    TSection* section = ReadSection(Doc);
    ExpectDefaults(*section, { "Arial", 12, clBlack, clBlue, 16 });

    // Each state is refreshed twice, so that looks are also asked with the
    // defaults they already have.
    Doc.SetFonts("Times New Roman", 24, clRed, clGreen, clBtnFace);
    Doc.RefreshFonts();
    ExpectDefaults(*section, { "Times New Roman", 24, clRed, clGreen, 32 });

    // The viewer changes the face alone, then refreshes.
    Doc.FontName = "Courier New";
    Doc.RefreshFonts();
    Doc.RefreshFonts();
    ExpectDefaults(*section, { "Courier New", 24, clRed, clGreen, 32 });

    // Documents that differ in one default each, refreshed in turn.
    struct Case {
        const char* What;
        TExpected Defaults;
    } const cases[] = {
        { "face", { "Arial", 24, clRed, clGreen, 32 } },
        { "size", { "Courier New", 10, clRed, clGreen, 13 } },
        { "text colour", { "Courier New", 24, clNavy, clGreen, 32 } },
        { "link colour", { "Courier New", 24, clRed, clMaroon, 32 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TSectionList other(nullptr);
        other.SetFonts(c.Defaults.Name, static_cast<int16_t>(c.Defaults.Size), c.Defaults.Text,
            c.Defaults.Link, clBtnFace);
        TSection* otherSection = ReadSection(other);
        for (int round = 0; round < 2; ++round) {
            other.RefreshFonts();
            ExpectDefaults(*otherSection, c.Defaults);
            Doc.RefreshFonts();
            ExpectDefaults(*section, { "Courier New", 24, clRed, clGreen, 32 });
        }
    }

    Doc.SetFonts("Arial", 12, clBlack, clBlue, clBtnFace);
    ExpectDefaults(*section, { "Arial", 12, clBlack, clBlue, 16 });
}

// What a screen measured is kept only while that screen is installed.
TEST_F(LookCacheTest, RunsMadeOnAnotherScreenAreMeasuredThere)
{
    const auto boldRunHeight = [this] { return PlainThenBold()->FontRuns->Last()->Height(); };
    EXPECT_EQ(boldRunHeight(), 16);
    TTallScreen tall;
    TScreen* previous = SetScreen(&tall);
    EXPECT_EQ(boldRunHeight(), 26);
    SetScreen(previous);
    EXPECT_EQ(boldRunHeight(), 16);
}

// The reader changes its fonts in place between font changes, some fields
// without notification; each change must show the font as it is then.
TEST_F(LookCacheTest, FontChangesShowTheFontAsItIsNow)
{
    auto section = Plain();
    TMyFont font = Font();
    const auto lookAfterChange = [&]() -> const TMyFont& {
        section->AppendText(u"x");
        section->ChangeFont(font);
        return section->FontRuns->Last()->Font.Look();
    };
    EXPECT_EQ(lookAfterChange().Size(), 12);
    font.SetSize(20);
    EXPECT_EQ(lookAfterChange().Size(), 20);
    CurrentStyle = fsItalic;
    EXPECT_EQ(lookAfterChange().Style(), fsItalic);
    CurrentStyle = 0;
    EXPECT_EQ(lookAfterChange().Style(), 0);
    font.BaseSize = 10;
    EXPECT_EQ(lookAfterChange().BaseSize, 10);
    font.FixedPitch = true;
    EXPECT_TRUE(lookAfterChange().FixedPitch);

    // A new font in the place of an old one is a font of its own.
    std::optional<TMyFont> slot(Font(12));
    section->AppendText(u"x");
    section->ChangeFont(*slot);
    slot.emplace(Font(24));
    section->AppendText(u"x");
    section->ChangeFont(*slot);
    EXPECT_EQ(section->FontRuns->Last()->Font.Look().Size(), 24);
}

// A canvas whose advances below U+0100 are all `advance`, counting how often
// it is asked for them.
class TTableCanvas : public TRecordingCanvas {
public:
    explicit TTableCanvas(int advance) { Advances.fill(advance); }
    const int* NarrowAdvances(const TFont&) override
    {
        ++Asked;
        return Advances.data();
    }

    std::array<int, 256> Advances {};
    int Asked = 0;
};

// A look asks each canvas once for its advances, and a canvas made later in
// the same place is asked again.
TEST_F(LookCacheTest, AdvancesAreAskedOnceForEachCanvas)
{
    const TSharedLook& look = SharedLook(Font(12, fsBold), 0);
    std::optional<TTableCanvas> canvas;
    for (int advance : { 3, 4 }) {
        canvas.emplace(advance);
        ASSERT_EQ(look.NarrowAdvancesOn(*canvas), canvas->Advances.data());
        EXPECT_EQ(look.NarrowAdvancesOn(*canvas), canvas->Advances.data());
        EXPECT_EQ(canvas->Asked, 1) << advance;
    }

    // Layout measures with the table: four letters of 4 fit in 17.
    auto section = Plain();
    section->AppendText(u"abcdefgh");
    EXPECT_EQ(section->CharsThatFit(*canvas, 17, 0, 8), 4);
}

} // namespace
