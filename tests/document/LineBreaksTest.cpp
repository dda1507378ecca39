#include "document/LineBreaks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One mark per unit, for the place after it: "-" no break, "/" allowed,
// "!" mandatory.
std::string Marks(std::u16string_view text)
{
    std::string marks;
    for (const TLineBreak b : FindLineBreaks(text)) {
        marks += b == TLineBreak::None ? '-' : b == TLineBreak::Allowed ? '/' : '!';
    }
    return marks;
}

TEST(LineBreaks, WhereUax14AllowsThem)
{
    struct Case {
        std::u16string_view Text;
        std::string_view Marks;
    };
    const Case cases[] = {
        // Between ideographs, not before the full stop.
        { u"我们是中国人。", "/////-!" },
        // Kana and kanji alike; none before the small kana, the long vowel mark or the comma.
        { u"これはテスト、ちょっと", "/////-/--/!" },
        // Latin words break after the blank only.
        { u"hello world", "-----/----!" },
        { u"well-known", "----/----!" },
        // Mixed: none inside the Latin word, at the blank, then between the characters.
        { u"Tessalyn は速い", "--------///!" },
        { u"中文text中文", "//---//!" },
        // A line end must break.
        { u"a\nb", "-!!" },
        // Characters beyond U+FFFF: none inside a pair.
        { u"\U00020000\U00020001", "-/-!" },
        { u"x", "!" },
        { u"", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Marks));
        EXPECT_EQ(Marks(c.Text), c.Marks);
    }
}

} // namespace
