#include "app/Demounit.h"

#include "surface/qt/AnsiCodePage.h"
#include "viewer/LinkNames.h"
#include "viewer/Pageview.h"

#include <QLineEdit>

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
    const std::string extension = LinkExtension(file);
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
