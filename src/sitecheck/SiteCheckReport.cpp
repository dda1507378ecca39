/*
 * Turns a finished TSiteReport into text or JSON lines on a stream, one pair of writers for the
 * entries and one for the external links. The link writers first regroup the not-checked entries
 * by target through ExternalLinks. All text going into JSON passes through JsonString, which
 * settles the encoding once per string. Each writer ends with the summary of the whole report, and
 * none of them changes the report.
 */
#include "sitecheck/SiteCheckReport.h"

#include "surface/qt/AnsiCodePage.h"

#include <QString>

#include <map>
#include <utility>
#include <vector>

namespace {

// Only a count of exactly 1 takes the singular, so 0 gives "0 links".
std::string Counted(int count, std::string_view one, std::string_view many)
{
    return std::to_string(count) + ' ' + std::string(count == 1 ? one : many);
}

// Takes one UTF-16 unit, so three bytes are the most it writes; surrogate pairs are not joined.
// For example, 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char16_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsUtf8(std::string_view text)
{
    // Wraps the caller's bytes without copying them; the view outlives this local.
    const QByteArray bytes
        = QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size()));
    // Decoding replaces malformed bytes with U+FFFD, which encodes back to different bytes, so
    // only well-formed text survives the round trip unchanged.
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

// These names go into the JSON output, so changing one changes what its readers see.
std::string_view KindName(TSiteProblemKind kind)
{
    switch (kind) {
    case TSiteProblemKind::MissingTarget:
        return "missing-target";
    case TSiteProblemKind::MissingAnchor:
        return "missing-anchor";
    case TSiteProblemKind::CaseDiffers:
        return "case-differs";
    case TSiteProblemKind::MissingPicture:
        return "missing-picture";
    case TSiteProblemKind::BadPicture:
        return "bad-picture";
    case TSiteProblemKind::ReadingError:
        return "reading-error";
    case TSiteProblemKind::DroppedTable:
        return "dropped-table";
    case TSiteProblemKind::NotChecked:
        return "not-checked";
    }
    return {};
}

} // namespace

std::string JsonString(std::string_view text)
{
    static constexpr char Hex[] = "0123456789abcdef";
    // Decided for the whole string: one malformed sequence makes every byte above 127 convert
    // singly.
    const bool keepUtf8 = IsUtf8(text);
    std::string out = "\"";
    for (const char c : text) {
        // Unsigned, because a plain char may be negative and a byte such as 0xE9 would then pass
        // as below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20) {
                out += "\\u00";
                out += Hex[byte >> 4];
                out += Hex[byte & 0xF];
            } else if (byte < 0x80 || keepUtf8) {
                out += c;
            } else {
                AppendUtf8(out, AnsiToUnicode(byte));
            }
            break;
        }
    }
    out += '"';
    return out;
}

namespace {

std::string SummaryLine(const TSiteReport& report)
{
    std::string line = "checked " + Counted(report.Pages, "page", "pages") + ", "
        + Counted(report.Links, "link", "links") + ", "
        + Counted(report.Pictures, "picture", "pictures") + ": "
        + Counted(report.Problems(), "problem", "problems");
    // Unchecked links are counted apart from the problems, and the tail is left out when there are
    // none.
    if (report.NotChecked() > 0) {
        line += ", " + Counted(report.NotChecked(), "link", "links") + " not checked";
    }
    return line;
}

} // namespace

void WriteTextReport(std::ostream& out, const TSiteReport& report)
{
    for (const TSiteProblem& entry : report.Entries) {
        out << entry.File << ':' << entry.Line << ": " << entry.Message << '\n';
    }
    out << SummaryLine(report) << '\n';
}

namespace {

struct TUse {
    std::string File;
    int64_t Line;

    bool operator==(const TUse&) const = default;
};

// The Internet links by their text, each with its places in report order,
// which is by page and line; a place is kept once.
std::map<std::string, std::vector<TUse>> ExternalLinks(const TSiteReport& report)
{
    std::map<std::string, std::vector<TUse>> links;
    for (const TSiteProblem& entry : report.Entries) {
        if (entry.Kind != TSiteProblemKind::NotChecked) {
            continue;
        }
        // Creates the list on a link's first use; a place always follows, so no link ends up
        // without uses.
        std::vector<TUse>& uses = links[entry.Target];
        TUse use { entry.File, entry.Line };
        if (uses.empty() || uses.back() != use) {
            uses.push_back(std::move(use));
        }
    }
    return links;
}

// Unlike the text summary, this writes not_checked even when it is 0, so the object's fields are
// the same for every report.
void WriteJsonSummary(std::ostream& out, const TSiteReport& report)
{
    out << "{\"kind\":\"summary\",\"pages\":" << report.Pages << ",\"links\":" << report.Links
        << ",\"pictures\":" << report.Pictures << ",\"problems\":" << report.Problems()
        << ",\"not_checked\":" << report.NotChecked() << "}\n";
}

} // namespace

void WriteExternalText(std::ostream& out, const TSiteReport& report)
{
    for (const auto& [link, uses] : ExternalLinks(report)) {
        out << link << '\n';
        for (const TUse& use : uses) {
            out << "  " << use.File << ':' << use.Line << '\n';
        }
    }
    // The counts cover the whole report, problems included, although only links were listed.
    out << SummaryLine(report) << '\n';
}

void WriteExternalJson(std::ostream& out, const TSiteReport& report)
{
    for (const auto& [link, uses] : ExternalLinks(report)) {
        out << "{\"kind\":\"external\",\"target\":" << JsonString(link) << ",\"uses\":[";
        for (std::size_t i = 0; i < uses.size(); ++i) {
            // The comma goes before every use but the first, so none trails the last.
            out << (i > 0 ? "," : "") << "{\"file\":" << JsonString(uses[i].File)
                << ",\"line\":" << uses[i].Line << '}';
        }
        out << "]}\n";
    }
    WriteJsonSummary(out, report);
}

void WriteJsonReport(std::ostream& out, const TSiteReport& report)
{
    // Not-checked entries are written here too, and every object has all five fields, even where a
    // text is empty.
    for (const TSiteProblem& entry : report.Entries) {
        out << "{\"file\":" << JsonString(entry.File) << ",\"line\":" << entry.Line
            << ",\"kind\":" << JsonString(KindName(entry.Kind))
            << ",\"message\":" << JsonString(entry.Message)
            << ",\"target\":" << JsonString(entry.Target) << "}\n";
    }
    WriteJsonSummary(out, report);
}
