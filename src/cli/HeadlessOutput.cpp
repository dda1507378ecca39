/*
 * Holds a mode's output back until Commit. For "-" the bytes gather in a memory buffer, otherwise
 * in a QSaveFile, so one of the two pointers is set and the other null, and Device picks by that.
 * Failures end in Fail, which throws, and an object destroyed before Commit leaves the target as
 * it was.
 */
#include "cli/HeadlessOutput.h"

#include "surface/Exceptions.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

const std::string StandardOutput = "-";

} // namespace

THeadlessOutput::THeadlessOutput(const std::string& fileName, const std::string& page)
    : FFileName(fileName)
    , FPage(page)
{
    if (FFileName == StandardOutput) {
        FBuffer = std::make_unique<QBuffer>();
        FBuffer->open(QIODevice::WriteOnly);
        return;
    }
    CheckTarget();
    FFile = std::make_unique<QSaveFile>(QString::fromStdString(fileName));
    if (!FFile->open(QIODevice::WriteOnly)) {
        Fail(FFile->errorString());
    }
}

QIODevice& THeadlessOutput::Device()
{
    if (FBuffer) {
        return *FBuffer;
    }
    return *FFile;
}

void THeadlessOutput::Write(const QByteArray& data)
{
    if (Device().write(data) != data.size()) {
        Fail(Device().errorString());
    }
}

void THeadlessOutput::Commit()
{
    if (FBuffer) {
        const QByteArray& bytes = FBuffer->data();
        const auto size = static_cast<std::size_t>(bytes.size());
        // A flush that fails counts as much as a short write: fwrite may only have filled stdio's
        // buffer, so a full disk can first show in fflush.
        if (std::fwrite(bytes.constData(), 1, size, stdout) != size || std::fflush(stdout) != 0) {
            Fail(QString::fromLocal8Bit(std::strerror(errno)));
        }
        return;
    }
    // Looked at again: the name may have been given to something else meanwhile.
    CheckTarget();
    if (!FFile->commit()) {
        Fail(FFile->errorString());
    }
}

void THeadlessOutput::CheckTarget() const
{
    std::error_code error;
    const fs::file_status status = fs::status(FFileName, error);
    if (!fs::exists(status)) {
        return;
    }
    if (!fs::is_regular_file(status)) {
        Fail(fs::is_directory(status) ? "it is a folder" : "it is not a regular file");
    }
    // Compares the files themselves, not the spelling of their names, so a link or another path to
    // the page is caught too.
    if (fs::equivalent(FFileName, FPage, error)) {
        Fail("it is the page being read");
    }
}

void THeadlessOutput::Fail(const QString& reason) const
{
    throw EInOutError("cannot write " + FFileName + ": " + reason.toStdString());
}
