#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test starts from settings of its own, in a folder that goes with it:
// no test reads or writes the user's settings, nor sees another test's.
class TSettingsPerTest : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        FFolder = std::make_unique<QTemporaryDir>();
        for (const QSettings::Scope scope : { QSettings::UserScope, QSettings::SystemScope }) {
            QSettings::setPath(QSettings::IniFormat, scope, FFolder->path());
            QSettings::setPath(QSettings::NativeFormat, scope, FFolder->path());
        }
    }

    void OnTestEnd(const ::testing::TestInfo&) override { FFolder.reset(); }

private:
    std::unique_ptr<QTemporaryDir> FFolder;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
        qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // Whatever else keeps its state in the configuration folder keeps it here.
    QTemporaryDir configuration;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuration.path()));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TSettingsPerTest);
    return RUN_ALL_TESTS();
}
