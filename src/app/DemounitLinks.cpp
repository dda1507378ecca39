#include "app/Demounit.h"

#include "surface/AsciiCase.h"
#include "surface/BoundedString.h"
#include "surface/qt/AnsiCodePage.h"
#include "viewer/Pageview.h"

#include <QLineEdit>

namespace {

constexpr std::size_t MaxExtension = 5;

// From the last "." after the last drive or folder separator; empty if none.
std::string FileExtension(const std::string& name)
{
    const std::size_t folder = name.find_last_of(":\\/");
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || (folder != std::string::npos && dot < folder)) {
        return {};
    }
    return name.substr(dot);
}

// A scheme other than "FILE:", such as an Internet address: its first colon
// stands after the second character, where a drive letter's cannot.
bool HasOtherScheme(const std::string& link)
{
    const std::size_t colon = link.find(':');
    return colon != std::string::npos && colon >= 2
        && AsciiUpperCase(link).find("FILE:") == std::string::npos;
}

} // namespace

// The link's file and its command-line tail are not cut to the old DOS
// lengths: native paths are longer, and a cut name is another file.
void TForm1::HotSpotClick(RIRARAdevur*, const std::string& src, bool& handled)
{
    handled = false;
    if (HasOtherScheme(src)) {
        Edit1->setText(AnsiToQString(src));
        return;
    }
    std::string name = src;
    std::string tail;
    const std::size_t space = name.find(' ');
    if (space != std::string::npos) {
        tail = name.substr(space);
        name.erase(space);
    }
    const std::string file = Viewer->LinkTargetFile(name);
    const std::string extension = Bounded(AsciiUpperCase(FileExtension(file)), MaxExtension);
    if (extension == ".WAV") {
        handled = true;
        if (SoundProc) {
            SoundProc(file);
        }
    } else if (extension == ".EXE") {
        handled = true;
        ExecProc(file, SplitArguments(tail));
    }
    Edit1->setText(AnsiToQString(src));
}
