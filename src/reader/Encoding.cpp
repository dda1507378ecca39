/*
 * Maps between the TEncoding values, their names, the names iconv uses and the labels that pages
 * give. Two constant tables carry the data: Encodings is indexed directly by the enumerator's
 * value, and Labels is searched by binary search, so the order of rows matters in both.
 * EncodingForLabel trims and lowers a label, looks it up and then asks CanDecode, which tries
 * iconv once for an encoding and remembers the answer. That memory is the only state that changes
 * here; it is shared by all threads and lasts for the run.
 */
#include "reader/Encoding.h"

#include "surface/AsciiCase.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <iconv.h>
#include <string>

namespace {

// One row for each encoding, found by the enumerator's value, so a new enumerator needs its row at
// the same place. A missing row at the end still compiles, because std::array fills the rest with
// empty views; a row left out in the middle shifts the names of those after it.
struct TEncodingInfo {
    std::string_view Name;
    // Empty in the first four rows, the ones for which IsIconvEncoding is false; the two must
    // change together. Rows may share a converter, as gbk and gb18030 do, so this name does not
    // lead back to one encoding.
    std::string_view Iconv;
};

// In the order of TEncoding.
constexpr std::array<TEncodingInfo, EncodingCount> Encodings = { {
    { "utf-8", "" },
    { "utf-16le", "" },
    { "utf-16be", "" },
    { "windows-1252", "" },
    { "iso-8859-2", "ISO-8859-2" },
    { "iso-8859-3", "ISO-8859-3" },
    { "iso-8859-4", "ISO-8859-4" },
    { "iso-8859-5", "ISO-8859-5" },
    { "iso-8859-6", "ISO-8859-6" },
    { "iso-8859-7", "ISO-8859-7" },
    { "iso-8859-8", "ISO-8859-8" },
    // The same characters as iso-8859-8; only their display order differs.
    { "iso-8859-8-i", "ISO-8859-8" },
    { "iso-8859-10", "ISO-8859-10" },
    { "iso-8859-13", "ISO-8859-13" },
    { "iso-8859-14", "ISO-8859-14" },
    { "iso-8859-15", "ISO-8859-15" },
    { "iso-8859-16", "ISO-8859-16" },
    { "koi8-r", "KOI8-R" },
    // The Encoding Standard's koi8-u holds the Belarusian letters of KOI8-RU.
    { "koi8-u", "KOI8-RU" },
    { "windows-874", "CP874" },
    { "windows-1250", "CP1250" },
    { "windows-1251", "CP1251" },
    { "windows-1253", "CP1253" },
    { "windows-1254", "CP1254" },
    { "windows-1255", "CP1255" },
    { "windows-1256", "CP1256" },
    { "windows-1257", "CP1257" },
    { "windows-1258", "CP1258" },
    { "gbk", "GB18030" },
    { "gb18030", "GB18030" },
    { "big5", "BIG5-HKSCS" },
    { "euc-jp", "EUC-JP-MS" },
    { "iso-2022-jp", "ISO-2022-JP" },
    { "shift_jis", "CP932" },
    { "euc-kr", "CP949" },
} };

// One accepted spelling and what it stands for. Labels must be in lower case, since the search key
// is lowered first and an entry with a capital would not be found. Many labels may lead to one
// encoding: "ascii", "l1" and "cp819" all give Windows1252.
struct TLabel {
    std::string_view Label;
    TEncoding Encoding;
};

using enum TEncoding;

// Every label the Encoding Standard gives these encodings, sorted for a
// binary search.
constexpr TLabel Labels[] = {
    { "ansi_x3.4-1968", Windows1252 },
    { "arabic", Iso8859_6 },
    { "ascii", Windows1252 },
    { "asmo-708", Iso8859_6 },
    { "big5", Big5 },
    { "big5-hkscs", Big5 },
    { "chinese", Gbk },
    { "cn-big5", Big5 },
    { "cp1250", Windows1250 },
    { "cp1251", Windows1251 },
    { "cp1252", Windows1252 },
    { "cp1253", Windows1253 },
    { "cp1254", Windows1254 },
    { "cp1255", Windows1255 },
    { "cp1256", Windows1256 },
    { "cp1257", Windows1257 },
    { "cp1258", Windows1258 },
    { "cp819", Windows1252 },
    { "csbig5", Big5 },
    { "cseuckr", EucKr },
    { "cseucpkdfmtjapanese", EucJp },
    { "csgb2312", Gbk },
    { "csiso2022jp", Iso2022Jp },
    { "csiso58gb231280", Gbk },
    { "csiso88596e", Iso8859_6 },
    { "csiso88596i", Iso8859_6 },
    { "csiso88598e", Iso8859_8 },
    { "csiso88598i", Iso8859_8I },
    { "csisolatin1", Windows1252 },
    { "csisolatin2", Iso8859_2 },
    { "csisolatin3", Iso8859_3 },
    { "csisolatin4", Iso8859_4 },
    { "csisolatin5", Windows1254 },
    { "csisolatin6", Iso8859_10 },
    { "csisolatin9", Iso8859_15 },
    { "csisolatinarabic", Iso8859_6 },
    { "csisolatincyrillic", Iso8859_5 },
    { "csisolatingreek", Iso8859_7 },
    { "csisolatinhebrew", Iso8859_8 },
    { "cskoi8r", Koi8R },
    { "csksc56011987", EucKr },
    { "csshiftjis", ShiftJis },
    { "csunicode", Utf16LE },
    { "cyrillic", Iso8859_5 },
    { "dos-874", Windows874 },
    { "ecma-114", Iso8859_6 },
    { "ecma-118", Iso8859_7 },
    { "elot_928", Iso8859_7 },
    { "euc-jp", EucJp },
    { "euc-kr", EucKr },
    { "gb18030", Gb18030 },
    { "gb2312", Gbk },
    { "gb_2312", Gbk },
    { "gb_2312-80", Gbk },
    { "gbk", Gbk },
    { "greek", Iso8859_7 },
    { "greek8", Iso8859_7 },
    { "hebrew", Iso8859_8 },
    { "ibm819", Windows1252 },
    { "iso-10646-ucs-2", Utf16LE },
    { "iso-2022-jp", Iso2022Jp },
    { "iso-8859-1", Windows1252 },
    { "iso-8859-10", Iso8859_10 },
    { "iso-8859-11", Windows874 },
    { "iso-8859-13", Iso8859_13 },
    { "iso-8859-14", Iso8859_14 },
    { "iso-8859-15", Iso8859_15 },
    { "iso-8859-16", Iso8859_16 },
    { "iso-8859-2", Iso8859_2 },
    { "iso-8859-3", Iso8859_3 },
    { "iso-8859-4", Iso8859_4 },
    { "iso-8859-5", Iso8859_5 },
    { "iso-8859-6", Iso8859_6 },
    { "iso-8859-6-e", Iso8859_6 },
    { "iso-8859-6-i", Iso8859_6 },
    { "iso-8859-7", Iso8859_7 },
    { "iso-8859-8", Iso8859_8 },
    { "iso-8859-8-e", Iso8859_8 },
    { "iso-8859-8-i", Iso8859_8I },
    { "iso-8859-9", Windows1254 },
    { "iso-ir-100", Windows1252 },
    { "iso-ir-101", Iso8859_2 },
    { "iso-ir-109", Iso8859_3 },
    { "iso-ir-110", Iso8859_4 },
    { "iso-ir-126", Iso8859_7 },
    { "iso-ir-127", Iso8859_6 },
    { "iso-ir-138", Iso8859_8 },
    { "iso-ir-144", Iso8859_5 },
    { "iso-ir-148", Windows1254 },
    { "iso-ir-149", EucKr },
    { "iso-ir-157", Iso8859_10 },
    { "iso-ir-58", Gbk },
    { "iso8859-1", Windows1252 },
    { "iso8859-10", Iso8859_10 },
    { "iso8859-11", Windows874 },
    { "iso8859-13", Iso8859_13 },
    { "iso8859-14", Iso8859_14 },
    { "iso8859-15", Iso8859_15 },
    { "iso8859-2", Iso8859_2 },
    { "iso8859-3", Iso8859_3 },
    { "iso8859-4", Iso8859_4 },
    { "iso8859-5", Iso8859_5 },
    { "iso8859-6", Iso8859_6 },
    { "iso8859-7", Iso8859_7 },
    { "iso8859-8", Iso8859_8 },
    { "iso8859-9", Windows1254 },
    { "iso88591", Windows1252 },
    { "iso885910", Iso8859_10 },
    { "iso885911", Windows874 },
    { "iso885913", Iso8859_13 },
    { "iso885914", Iso8859_14 },
    { "iso885915", Iso8859_15 },
    { "iso88592", Iso8859_2 },
    { "iso88593", Iso8859_3 },
    { "iso88594", Iso8859_4 },
    { "iso88595", Iso8859_5 },
    { "iso88596", Iso8859_6 },
    { "iso88597", Iso8859_7 },
    { "iso88598", Iso8859_8 },
    { "iso88599", Windows1254 },
    { "iso_8859-1", Windows1252 },
    { "iso_8859-15", Iso8859_15 },
    { "iso_8859-1:1987", Windows1252 },
    { "iso_8859-2", Iso8859_2 },
    { "iso_8859-2:1987", Iso8859_2 },
    { "iso_8859-3", Iso8859_3 },
    { "iso_8859-3:1988", Iso8859_3 },
    { "iso_8859-4", Iso8859_4 },
    { "iso_8859-4:1988", Iso8859_4 },
    { "iso_8859-5", Iso8859_5 },
    { "iso_8859-5:1988", Iso8859_5 },
    { "iso_8859-6", Iso8859_6 },
    { "iso_8859-6:1987", Iso8859_6 },
    { "iso_8859-7", Iso8859_7 },
    { "iso_8859-7:1987", Iso8859_7 },
    { "iso_8859-8", Iso8859_8 },
    { "iso_8859-8:1988", Iso8859_8 },
    { "iso_8859-9", Windows1254 },
    { "iso_8859-9:1989", Windows1254 },
    { "koi", Koi8R },
    { "koi8", Koi8R },
    { "koi8-r", Koi8R },
    { "koi8-ru", Koi8U },
    { "koi8-u", Koi8U },
    { "koi8_r", Koi8R },
    { "korean", EucKr },
    { "ks_c_5601-1987", EucKr },
    { "ks_c_5601-1989", EucKr },
    { "ksc5601", EucKr },
    { "ksc_5601", EucKr },
    { "l1", Windows1252 },
    { "l2", Iso8859_2 },
    { "l3", Iso8859_3 },
    { "l4", Iso8859_4 },
    { "l5", Windows1254 },
    { "l6", Iso8859_10 },
    { "l9", Iso8859_15 },
    { "latin1", Windows1252 },
    { "latin2", Iso8859_2 },
    { "latin3", Iso8859_3 },
    { "latin4", Iso8859_4 },
    { "latin5", Windows1254 },
    { "latin6", Iso8859_10 },
    { "logical", Iso8859_8I },
    { "ms932", ShiftJis },
    { "ms_kanji", ShiftJis },
    { "shift-jis", ShiftJis },
    { "shift_jis", ShiftJis },
    { "sjis", ShiftJis },
    { "sun_eu_greek", Iso8859_7 },
    { "tis-620", Windows874 },
    { "ucs-2", Utf16LE },
    { "unicode", Utf16LE },
    { "unicode-1-1-utf-8", Utf8 },
    { "unicode11utf8", Utf8 },
    { "unicode20utf8", Utf8 },
    { "unicodefeff", Utf16LE },
    { "unicodefffe", Utf16BE },
    { "us-ascii", Windows1252 },
    { "utf-16", Utf16LE },
    { "utf-16be", Utf16BE },
    { "utf-16le", Utf16LE },
    { "utf-8", Utf8 },
    { "utf8", Utf8 },
    { "visual", Iso8859_8 },
    { "windows-1250", Windows1250 },
    { "windows-1251", Windows1251 },
    { "windows-1252", Windows1252 },
    { "windows-1253", Windows1253 },
    { "windows-1254", Windows1254 },
    { "windows-1255", Windows1255 },
    { "windows-1256", Windows1256 },
    { "windows-1257", Windows1257 },
    { "windows-1258", Windows1258 },
    { "windows-31j", ShiftJis },
    { "windows-874", Windows874 },
    { "windows-949", EucKr },
    { "x-cp1250", Windows1250 },
    { "x-cp1251", Windows1251 },
    { "x-cp1252", Windows1252 },
    { "x-cp1253", Windows1253 },
    { "x-cp1254", Windows1254 },
    { "x-cp1255", Windows1255 },
    { "x-cp1256", Windows1256 },
    { "x-cp1257", Windows1257 },
    { "x-cp1258", Windows1258 },
    { "x-euc-jp", EucJp },
    { "x-gbk", Gbk },
    { "x-sjis", ShiftJis },
    { "x-unicode20utf8", Utf8 },
    { "x-x-big5", Big5 },
};

// A row put in the wrong place stops the build instead of making lookups miss. The order is by
// character code: '-' comes before digits and digits before '_', so "iso-8859-16" precedes
// "iso-8859-2", and "iso88591" precedes "iso_8859-1". Equal neighbours pass this check, and the
// search would then find the first of them.
static_assert(std::is_sorted(std::begin(Labels), std::end(Labels),
    [](const TLabel& a, const TLabel& b) { return a.Label < b.Label; }));

} // namespace

// Indexes the table without a range check, so the value must be one of the enumerators. The view
// points at a string literal and stays valid for the whole run.
std::string_view EncodingName(TEncoding encoding)
{
    return Encodings[static_cast<std::size_t>(encoding)].Name;
}

std::string_view IconvName(TEncoding encoding)
{
    return Encodings[static_cast<std::size_t>(encoding)].Iconv;
}

// Finds out by opening a converter and closing it again; nothing is converted. The answer is kept
// for each encoding, so a converter installed later in the run is not noticed.
bool CanDecode(TEncoding encoding)
{
    if (!IsIconvEncoding(encoding)) {
        return true;
    }
    // Asked once per encoding: 0 not yet known, 1 yes, 2 no.
    static std::array<std::atomic<uint8_t>, EncodingCount> known {};
    std::atomic<uint8_t>& answer = known[static_cast<std::size_t>(encoding)];
    // Relaxed order is enough because the number stands alone and announces no other data. Two
    // threads may both see 0 and both ask iconv; each then stores its own finding, and no lock is
    // needed.
    if (answer.load(std::memory_order_relaxed) == 0) {
        // iconv_open needs a terminated string, which a string_view does not promise, hence the
        // copy.
        const std::string name(IconvName(encoding));
        const iconv_t converter = iconv_open("UTF-16LE", name.c_str());
        // iconv_open reports failure as -1 cast to iconv_t, not as null, and such a value must not
        // reach iconv_close.
        const bool opened = converter != reinterpret_cast<iconv_t>(-1);
        if (opened) {
            iconv_close(converter);
        }
        // A failure is stored as 2 rather than left at 0, so a missing converter is not looked for
        // again at each call.
        answer.store(opened ? 1 : 2, std::memory_order_relaxed);
    }
    return answer.load(std::memory_order_relaxed) == 1;
}

// Works on a trimmed, lowered copy of the label. For " Latin1 " the first character kept is at 1
// and the last at 6, so 6 + 1 - 1 = 6 characters remain, the key is "latin1" and the result is
// Windows1252.
std::optional<TEncoding> EncodingForLabel(std::string_view label)
{
    constexpr std::string_view blanks = "\t\n\f\r ";
    const std::size_t first = label.find_first_not_of(blanks);
    // An empty label or one of blanks alone ends here. Past this point some character is not
    // blank, so find_last_not_of below cannot return npos.
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string key
        = AsciiLowerCase(label.substr(first, label.find_last_not_of(blanks) + 1 - first));
    // Gives the first entry not less than the key, which need not be equal to it: "latin7" lands
    // on "logical".
    const auto* found = std::lower_bound(std::begin(Labels), std::end(Labels), key,
        [](const TLabel& entry, const std::string& name) { return entry.Label < name; });
    // The order of the tests matters. A key after the last label, such as "zzz", gives the end of
    // the table, which must not be read; CanDecode comes last so that iconv is tried only for a
    // label that matched.
    if (found == std::end(Labels) || found->Label != key || !CanDecode(found->Encoding)) {
        return std::nullopt;
    }
    return found->Encoding;
}
