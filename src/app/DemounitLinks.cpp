#include "app/Demounit.h"

#include "surface/MessageBox.h"
#include "viewer/LinkNames.h"
#include "viewer/Pageview.h"

#include <QFile>
#include <QLineEdit>

namespace {

// A page the user merely views may name any program: it runs only when the
// user says so, and No is the default.
bool MayStartProgram(const std::string& program, const QStringList& arguments)
{
    const QString name = QFile::decodeName(QByteArray::fromStdString(program));
    const QString question = arguments.isEmpty()
        ? QString("Start the program %1 without arguments?").arg(name)
        : QString("Start the program %1 with the arguments %2?").arg(name, arguments.join(' '));
    return MessageDlg(question.toStdString(), TMsgDlgType::mtConfirmation, mbYes | mbNo, mbNo)
        == TModalResult::mrYes;
}

} // namespace

// The link's file and its command-line tail are not cut to the old DOS
// lengths: native paths are longer, and a cut name is another file.
void TForm1::HotSpotClick(RIRARAdevur*, const std::string& src, bool& handled)
{
    handled = false;
    if (HasOtherScheme(src)) {
        // Addresses of the web and of mail go to the desktop, as a browser
        // hands them on; other schemes stay the viewer's.
        if (IsWebLink(src)) {
            handled = true;
            OpenUrlProc(WebLinkUrl(src));
        }
        Edit1->setText(QString::fromStdString(src));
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
        const QStringList arguments = SplitArguments(tail);
        if (MayStartProgram(file, arguments)) {
            ExecProc(file, arguments);
        }
    }
    Edit1->setText(QString::fromStdString(src));
}
