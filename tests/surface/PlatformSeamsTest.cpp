#include "surface/MessageBox.h"
#include "surface/Screen.h"

#include "support/TestMetrics.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MessageDlgTest, WithoutASinkTheFirstOfferedAnswerIsTaken)
{
    struct Case {
        TMsgDlgButtons Buttons;
        TModalResult Expected;
    } cases[] = {
        { mbOK, TModalResult::mrOk },
        { mbYes | mbNo, TModalResult::mrYes },
        { mbNo | mbCancel, TModalResult::mrNo },
        { mbCancel, TModalResult::mrCancel },
        { 0, TModalResult::mrNone },
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(MessageDlg("Shown", TMsgDlgType::mtWarning, c.Buttons), c.Expected);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Shown\n");
    }
}

class TAnsweringSink : public TMessageSink {
public:
    TModalResult Show(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) override
    {
        Text = text;
        Type = type;
        Buttons = buttons;
        return TModalResult::mrNo;
    }
    std::string Text;
    TMsgDlgType Type = TMsgDlgType::mtInformation;
    TMsgDlgButtons Buttons = 0;
};

TEST(MessageDlgTest, AnInstalledSinkSeesTheBoxAndAnswersIt)
{
    TAnsweringSink sink;
    TMessageSink* previous = SetMessageSink(&sink);
    EXPECT_EQ(
        MessageDlg("Save changes?", TMsgDlgType::mtConfirmation, mbYes | mbNo), TModalResult::mrNo);
    EXPECT_EQ(SetMessageSink(previous), &sink);
    EXPECT_EQ(sink.Text, "Save changes?");
    EXPECT_EQ(sink.Type, TMsgDlgType::mtConfirmation);
    EXPECT_EQ(sink.Buttons, mbYes | mbNo);
}

TEST(ScreenTest, InstalledScreenMeasuresUntilItIsRemoved)
{
    TFont font;
    font.SetSize(12);
    EXPECT_EQ(Screen().TextExtent(font, "abc"), 0) << "no screen installed: nothing measures";
    {
        TTestScreenScope scope;
        EXPECT_EQ(&Screen(), &scope.Screen);
        EXPECT_EQ(Screen().TextExtent(font, "abc"), 24);
    }
    EXPECT_EQ(Screen().GetTextMetrics(font).Height, 0);
}

} // namespace
