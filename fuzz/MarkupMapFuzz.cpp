// A page and a list of edits from the input: the first half of the bytes is
// the text (as Windows-1252), each following group of four bytes one edit
// (position, units removed, and which piece is put there). After every edit
// the map must mark the text exactly as a fresh reading of it does.

#include "reader/MarkupMap.h"
#include "surface/Windows1252.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>

namespace {

constexpr const char16_t* Pieces[]
    = { u"<", u">", u"<!--", u"-->", u"\"", u"'", u"&amp;", u"&", u"x", u" ", u"\n", u"\r", u"=",
          u"<SCRIPT>", u"</SCRIPT>", u"<!", u"<A HREF=", u"&#", u"", u"\U0001F600" };

void ExpectSame(const TMarkupMap& map)
{
    TMarkupMap fresh;
    fresh.Reset(map.Text(), map.Encoding());
    if (fresh.TokenStarts() != map.TokenStarts()) {
        std::abort();
    }
    for (std::size_t i = 0; i < map.Text().size(); ++i) {
        if (fresh.KindAt(i) != map.KindAt(i) || fresh.StartsAt(i) != map.StartsAt(i)) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::size_t textSize = size / 2;
    std::u16string text;
    for (std::size_t i = 0; i < textSize; ++i) {
        text += Windows1252ToUnicode(data[i]);
    }
    TMarkupMap map;
    map.Reset(text, TEncoding::Windows1252);
    for (std::size_t i = textSize; i + 4 <= size; i += 4) {
        const std::size_t length = map.Text().size();
        const std::size_t position = (data[i] | data[i + 1] << 8) % (length + 1);
        const std::size_t removed = std::min<std::size_t>(data[i + 2] % 8, length - position);
        const std::u16string_view piece = Pieces[data[i + 3] % std::size(Pieces)];
        map.Change(position, removed, piece);
        ExpectSame(map);
    }
    return 0;
}
