// The same page read and laid out as Windows-1252 and as UTF-8 with one
// character in ten outside ASCII (accented Latin, Greek and Cyrillic letters;
// then with every fourth of them Chinese, which is wider, breaks between
// characters and comes from a fallback face), at width 780 with the Qt fonts:
// the median and the fastest CPU time of read plus layout (the fastest is the
// steadier figure on a busy machine), and the growth of the peak resident
// size while the page is read and laid out the first time, with the part of
// it that is files mapped (the pages of fonts and libraries the process
// touched, which every program using them shares and the system can drop).
// Files stay mapped, so their growth by the end of that round is their part
// of the peak.
//
// bench_EncodingsBench PAGE [ROUNDS]
//
// PAGE is a page of plain text and tags, such as paragraphs-1x.htm of
// make-pages.py (about 1 MB). Each encoding is measured in a child process of
// its own (bench_EncodingsBench --child ENCODING PAGE ROUNDS), so that its peak
// memory is its own.

#include "ProcessMeasures.h"

#include "document/SectionList.h"
#include "reader/HtmlReader.h"
#include "surface/Color.h"
#include "surface/qt/QtCanvas.h"
#include "surface/qt/QtScreen.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int PageWidth = 780;

// Every tenth letter of the text (outside tags and references) becomes one of
// the others, in UTF-8.
std::string AsUtf8(const std::string& page, const char* const (&others)[4])
{
    std::string result;
    result.reserve(page.size() * 5 / 4);
    bool inTag = false;
    bool inReference = false;
    int letters = 0;
    int other = 0;
    for (const char c : page) {
        if (c == '<') {
            inTag = true;
        } else if (c == '>') {
            inTag = false;
        } else if (c == '&') {
            inReference = true;
        } else if (c == ';' || c == ' ') {
            inReference = false;
        }
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (letter && !inTag && !inReference && ++letters % 10 == 0) {
            result += others[other++ % 4];
        } else {
            result += c;
        }
    }
    return result;
}

class TOwner : public TDocumentOwner {
public:
    std::string LinkTargetFile(const std::string& name) override { return name; }
};

int RunChild(const std::string& encoding, const std::string& file, int rounds)
{
    const std::string original = ReadFile(file);
    static const char* const European[] = { "\xC3\xA9", "\xCE\xB1", "\xD0\xB6", "\xC3\xB6" };
    static const char* const WithChinese[] = { "\xC3\xA9", "\xCE\xB1", "\xD0\xB6", "\xE6\xBC\xA2" };
    const std::string page = encoding == "utf-8" ? AsUtf8(original, European)
        : encoding == "utf-8-chinese"            ? AsUtf8(original, WithChinese)
                                                 : original;
    TOwner owner;
    TSectionList document(&owner);
    QImage image(800, 600, QImage::Format_RGB32);
    QPainter painter(&image);
    TQtCanvas canvas(painter);
    ResetPeakResident();
    const long baseline = StatusKilobytes("VmRSS:");
    const long filesBaseline = StatusKilobytes("RssFile:");
    long peak = 0;
    long files = 0;
    std::vector<double> times;
    for (int round = 0; round <= rounds; ++round) {
        const double start = CpuMilliseconds();
        document.Clear();
        document.SetFonts("Times New Roman", 12, clBtnText, clBlue, clWhite);
        TAnchorList anchors;
        TPageInfo info;
        ReadHtmlFromBuffer(document, anchors, page, info);
        int16_t scrollWidth = 0;
        document.Layout(canvas, 0, PageWidth, scrollWidth);
        const double time = CpuMilliseconds() - start;
        if (round == 0) {
            peak = StatusKilobytes("VmHWM:") - baseline;
            files = StatusKilobytes("RssFile:") - filesBaseline;
        } else {
            times.push_back(time);
        }
    }
    std::sort(times.begin(), times.end());
    std::cout << times[times.size() / 2] << ' ' << peak << ' ' << page.size() << ' ' << times[0]
              << ' ' << files << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    TQtScreen screen;
    SetScreen(&screen);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    int result = 1;
    if (arguments.size() == 4 && arguments[0] == "--child") {
        result = RunChild(arguments[1], arguments[2], std::stoi(arguments[3]));
    } else if (!arguments.empty()) {
        const std::string rounds = arguments.size() > 1 ? arguments[1] : "15";
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        double windows1252 = 0;
        double windows1252Fastest = 0;
        for (const char* encoding : { "windows-1252", "utf-8", "utf-8-chinese" }) {
            const std::string command
                = "'" + self + "' --child " + encoding + " '" + arguments[0] + "' " + rounds;
            FILE* child = popen(command.c_str(), "r");
            double ms = 0;
            long peak = 0;
            long bytes = 0;
            double fastest = 0;
            long files = 0;
            if (!child
                || std::fscanf(child, "%lf %ld %ld %lf %ld", &ms, &peak, &bytes, &fastest, &files)
                    != 5) {
                std::cerr << "child failed: " << command << '\n';
                return 1;
            }
            pclose(child);
            if (windows1252 == 0) {
                windows1252 = ms;
                windows1252Fastest = fastest;
            }
            const auto timesPage = [bytes](long kilobytes) {
                return static_cast<double>(kilobytes) * 1024.0 / static_cast<double>(bytes);
            };
            std::printf("%-13s %8ld bytes  read+layout median %7.1f ms (%.2fx), fastest %7.1f ms "
                        "(%.2fx)  peak +%ld KB (%.1fx the page; files mapped %ld KB, the rest "
                        "%.1fx)\n",
                encoding, bytes, ms, ms / windows1252, fastest, fastest / windows1252Fastest, peak,
                timesPage(peak), files, timesPage(peak - files));
        }
        result = 0;
    } else {
        std::cerr << "usage: bench_EncodingsBench PAGE [ROUNDS]\n";
    }
    SetScreen(nullptr);
    return result;
}
