/*
 * Checks character references in both forms. Named ones are looked up with FindNamedReference,
 * first for chosen names and then for the whole generated table; numeric ones are built up digit
 * by digit with AddReferenceDigit and turned into a character by NumericReferenceCharacter. The
 * tests share no state and may run in any order.
 */
#include "reader/CharacterReferences.h"
#include "reader/NamedReferenceTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

TEST(CharacterReferences, Named)
{
    struct Case {
        std::string_view Name;
        char32_t First; // 0: no such name
        // Set for a name that stands for two code points, as "fjlig" for f and j; 0 otherwise.
        char32_t Second;
        bool Legacy;
    };
    // Case matters: "amp" and "AMP" are names, "Amp" is not. Names are passed without their ";",
    // and the last entry runs one letter past a real name of 31 characters.
    const Case cases[] = {
        { "amp", U'&', 0, true },
        { "AMP", U'&', 0, true },
        { "lt", U'<', 0, true },
        { "nbsp", 0xA0, 0, true },
        { "eacute", U'é', 0, true },
        { "copy", U'©', 0, true },
        { "frac12", U'½', 0, true },
        { "mdash", U'—', 0, false },
        { "hellip", U'…', 0, false },
        { "rsquo", U'’', 0, false },
        { "euro", U'€', 0, false },
        { "Alpha", U'Α', 0, false },
        { "Zcaron", U'Ž', 0, false },
        { "fjlig", U'f', U'j', false },
        { "NotEqualTilde", 0x2242, 0x338, false },
        { "acE", 0x223E, 0x333, false },
        { "CounterClockwiseContourIntegral", 0x2233, 0, false },
        { "Afr", 0x1D504, 0, false },
        { "Amp", 0, 0, false },
        { "amp;", 0, 0, false },
        { "", 0, 0, false },
        { "zzzz", 0, 0, false },
        { "AElig1", 0, 0, false },
        { "CounterClockwiseContourIntegralx", 0, 0, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Name));
        const TNamedReference* found = FindNamedReference(c.Name);
        if (c.First == 0) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        // Ends the test here, since the lines below read through the pointer.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->First, c.First);
        EXPECT_EQ(found->Second, c.Second);
        EXPECT_EQ(found->Legacy, c.Legacy);
    }
}

// The generated table: HTML's 2125 names, 106 of them also without ";", in
// the order the search needs, each found as itself.
TEST(CharacterReferences, TableShape)
{
    ASSERT_EQ(NamedReferenceCount, 2125u);
    const TNamedReference* end = NamedReferenceTable + NamedReferenceCount;
    EXPECT_EQ(
        std::count_if(NamedReferenceTable, end, [](const TNamedReference& r) { return r.Legacy; }),
        106);
    std::size_t longest = 0;
    for (const TNamedReference* entry = NamedReferenceTable; entry != end; ++entry) {
        SCOPED_TRACE(std::string(entry->Name));
        if (entry != NamedReferenceTable) {
            // Strictly less, so a duplicate name fails as well as one out of order.
            EXPECT_LT(entry[-1].Name, entry->Name);
        }
        EXPECT_EQ(FindNamedReference(entry->Name), entry);
        longest = std::max(longest, entry->Name.size());
    }
    // The constant has to match the longest name exactly; being large enough does not do.
    EXPECT_EQ(longest, MaxReferenceNameLength);
}

char32_t Numeric(std::string_view digits)
{
    uint32_t base = 10;
    if (digits.starts_with('x')) {
        base = 16;
        digits.remove_prefix(1);
    }
    uint32_t value = 0;
    for (const char c : digits) {
        // Setting bit 32 folds capitals to small letters: 'E' (0x45) becomes 'e' (0x65), which
        // gives 4 + 10 = 14. The digits must be valid for the base, as nothing here checks them.
        const uint32_t digit = c <= '9' ? static_cast<uint32_t>(c - '0')
                                        : static_cast<uint32_t>((c | 32) - 'a' + 10);
        value = AddReferenceDigit(value, digit, base);
    }
    return NumericReferenceCharacter(value);
}

TEST(CharacterReferences, Numeric)
{
    struct Case {
        std::string Digits; // "x" first for hex
        char32_t Character;
    };
    // 128, 150 and 159 give the Windows-1252 characters, while 129 and x9D stay as they are. Zero,
    // surrogates and values above x10FFFF give U+FFFD, however many digits follow; leading zeros
    // change nothing.
    const Case cases[] = {
        { "38", U'&' },
        { "x26", U'&' },
        { "233", U'é' },
        { "xE9", U'é' },
        { "127", 0x7F },
        { "128", U'€' },
        { "129", 0x81 },
        { "150", U'–' },
        { "x96", U'–' },
        { "x9D", 0x9D },
        { "159", U'Ÿ' },
        { "160", 0xA0 },
        { "8212", U'—' },
        { "x1F600", 0x1F600 },
        { "x10FFFF", 0x10FFFF },
        { "0", 0xFFFD },
        { "x0", 0xFFFD },
        { "xD800", 0xFFFD },
        { "xDFFF", 0xFFFD },
        { "xE000", 0xE000 },
        { "x110000", 0xFFFD },
        { "1114112", 0xFFFD },
        { "4294967361", 0xFFFD }, // 2^32 + 65: "A" if the value wrapped around
        { "x100000041", 0xFFFD },
        { std::string(100, '9'), 0xFFFD },
        { "x" + std::string(100, 'F'), 0xFFFD },
        { std::string(100, '0') + "65", U'A' },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Digits);
        EXPECT_EQ(Numeric(c.Digits), c.Character);
    }
}

} // namespace
