/*
 * Turns failures to open, write or commit into exceptions by way of Fail, which never returns, so
 * no caller has to test a result.
 */
#include "app/HeadlessOutput.h"

#include "surface/Exceptions.h"

THeadlessOutput::THeadlessOutput(const std::string& fileName)
    : FFileName(fileName)
    , FFile(QString::fromStdString(fileName))
{
    if (!FFile.open(QIODevice::WriteOnly)) {
        Fail(FFile.errorString());
    }
}

void THeadlessOutput::Write(const QByteArray& data)
{
    // A short write counts as a failure too.
    if (FFile.write(data) != data.size()) {
        Fail(FFile.errorString());
    }
}

void THeadlessOutput::Commit()
{
    if (!FFile.commit()) {
        Fail(FFile.errorString());
    }
}

void THeadlessOutput::Fail(const QString& reason) const
{
    throw EInOutError("cannot write " + FFileName + ": " + reason.toStdString());
}
