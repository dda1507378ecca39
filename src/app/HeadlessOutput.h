#pragma once

#include <QSaveFile>

#include <string>

// The file a mode writes. It is opened before the work, so that a name that
// cannot be written fails at once, and it is replaced only when everything
// was written: a failure leaves no part of a file and keeps an older one.
class THeadlessOutput {
public:
    // EInOutError when the file cannot be written.
    explicit THeadlessOutput(const std::string& fileName);

    QIODevice& Device() { return FFile; }
    void Write(const QByteArray& data);
    void Commit();

    // An EInOutError about this file.
    [[noreturn]] void Fail(const QString& reason) const;

private:
    std::string FFileName;
    QSaveFile FFile;
};
