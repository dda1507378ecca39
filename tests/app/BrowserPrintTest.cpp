#include "BrowserTest.h"

#include <QAction>
#include <QFile>

#include <string>

namespace {

// The pages of a PDF file as Qt writes it: one page object each.
int PdfPageCount(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        return 0;
    }
    return static_cast<int>(file.readAll().count("/Type /Page\n"));
}

class BrowserPrintTest : public BrowserTest {
protected:
    BrowserPrintTest()
    {
        WriteFile("LONG.HTM", LongPage("Long", 150));
        OpenThroughMenu("LONG.HTM");
    }

    // Prints through "&Print..." with the dialog's answer; the pages printed.
    int Print(TPrintRange range, int from = 1, int to = 1)
    {
        const QString output
            = QString::fromStdString(PathOf("out" + std::to_string(++Jobs) + ".pdf"));
        Dialogs.PrintFile = output;
        Dialogs.Range = range;
        Dialogs.FromPage = from;
        Dialogs.ToPage = to;
        Form->Print1->trigger();
        return PdfPageCount(output);
    }

    int Jobs = 0;
};

TEST_F(BrowserPrintTest, AllPrintsEveryPageAndARangeOnlyItsPages)
{
    const int all = Print(TPrintRange::prAllPages);
    EXPECT_EQ(Dialogs.PrintOffered.MinPage, 1);
    EXPECT_EQ(Dialogs.PrintOffered.MaxPage, 9999);
    EXPECT_EQ(Dialogs.PrintOffered.FromPage, 1);
    EXPECT_EQ(Dialogs.PrintOffered.ToPage, 1);
    ASSERT_GE(all, 3);
    // Every page there is: the last one ends the document.
    EXPECT_EQ(Print(TPrintRange::prPageNums, 1, all - 1), all - 1);
    EXPECT_EQ(Print(TPrintRange::prPageNums, all, 9999), 1);
    EXPECT_EQ(Print(TPrintRange::prPageNums, 2, 3), 2);
    EXPECT_TRUE(Messages.Texts.empty());
}

TEST_F(BrowserPrintTest, ACancelledPrintDialogPrintsNothing)
{
    // The printer as an earlier print left it.
    const QString output = QString::fromStdString(PathOf("earlier.pdf"));
    Form->Printer().setOutputFormat(QPrinter::PdfFormat);
    Form->Printer().setOutputFileName(output);
    Dialogs.PrintFile.clear();
    Form->Print1->trigger();
    EXPECT_FALSE(QFile::exists(output));
}

} // namespace
