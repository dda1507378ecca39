#pragma once

#include <QBuffer>
#include <QSaveFile>

#include <memory>
#include <string>

// The file a mode writes, or standard output for "-". It is checked and
// opened before the work, so that a name that cannot be written fails at
// once, and it is replaced only when everything was written: a failure leaves
// no part of a file and keeps an older one. Only a regular file is replaced:
// a device, FIFO, folder or socket of that name, or the page being read, is an
// error and stays as it is.
class THeadlessOutput {
public:
    // EInOutError when the file cannot or may not be written.
    THeadlessOutput(const std::string& fileName, const std::string& page);

    QIODevice& Device();
    void Write(const QByteArray& data);
    void Commit();

    // An EInOutError about this file.
    [[noreturn]] void Fail(const QString& reason) const;

private:
    // Fails unless the name is free or a regular file other than the page.
    void CheckTarget() const;

    std::string FFileName;
    std::string FPage;
    // Standard output is written only at Commit, all at once.
    std::unique_ptr<QBuffer> FBuffer;
    std::unique_ptr<QSaveFile> FFile;
};
