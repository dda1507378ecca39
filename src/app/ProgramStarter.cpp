#include "app/ProgramStarter.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

QStringList SplitArguments(const std::string& tail)
{
    QStringList arguments;
    std::size_t start = tail.find_first_not_of(' ');
    while (start != std::string::npos) {
        const std::size_t end = tail.find(' ', start);
        const std::size_t length = end == std::string::npos ? std::string::npos : end - start;
        arguments.append(QString::fromStdString(tail.substr(start, length)));
        start = tail.find_first_not_of(' ', end);
    }
    return arguments;
}

void StartProgram(const std::string& program, const QStringList& arguments)
{
    // A bare name would be looked for on the PATH; the link named a file here.
    const QString path
        = QFileInfo(QFile::decodeName(QByteArray::fromStdString(program))).absoluteFilePath();
    QProcess::startDetached(path, arguments);
}
