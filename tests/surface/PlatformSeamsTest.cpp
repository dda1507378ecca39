/*
 * Checks the two places where a program plugs in its surroundings: the sink that answers message
 * boxes and the screen that measures text. Both are global and installed by swapping a pointer, so
 * each test puts the previous one back before its local object dies. Without a sink the text goes
 * to standard error and an answer is picked from the buttons; without a screen every measure
 * checked here is 0.
 */
#include "surface/MessageBox.h"
#include "surface/MessageLog.h"
#include "surface/Screen.h"

#include "support/TestMetrics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
        // Each capture is closed by GetCapturedStderr before the next turn, as only one can be
        // active at a time.
        testing::internal::CaptureStderr();
        EXPECT_EQ(MessageDlg("Shown", TMsgDlgType::mtWarning, c.Buttons), c.Expected);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Shown\n");
    }
}

TEST(MessageDlgTest, WithoutASinkAQuestionTakesItsDefaultButton)
{
    // The default wins in both turns; with mbNo it overrides Yes, the answer taken when no default
    // is given.
    for (const TMsgDlgBtn button : { mbNo, mbYes }) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(MessageDlg("Start?", TMsgDlgType::mtConfirmation, mbYes | mbNo, button),
            button == mbNo ? TModalResult::mrNo : TModalResult::mrYes);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Start?\n");
    }
}

// Keeps the last box it was shown and answers No, which differs from the first offered button in
// the tests, so the answer shows who gave it.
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
    // Restores the earlier sink and, by the returned pointer, checks that this one was still
    // installed.
    EXPECT_EQ(SetMessageSink(previous), &sink);
    EXPECT_EQ(sink.Text, "Save changes?");
    EXPECT_EQ(sink.Type, TMsgDlgType::mtConfirmation);
    EXPECT_EQ(sink.Buttons, mbYes | mbNo);
}

TEST(MessageDlgTest, ASinkWithoutDefaultButtonsAnswersAQuestionAsABox)
{
    TAnsweringSink sink;
    TMessageSink* previous = SetMessageSink(&sink);
    // The default is Yes but the result is No: this sink overrides only the form of Show without a
    // default button, and its answer stands.
    EXPECT_EQ(
        MessageDlg("Start?", TMsgDlgType::mtConfirmation, mbYes | mbNo, mbYes), TModalResult::mrNo);
    SetMessageSink(previous);
    EXPECT_EQ(sink.Text, "Start?");
    EXPECT_EQ(sink.Buttons, mbYes | mbNo);
}

TEST(MessageDlgTest, AMessageLogRecordsAndAnswersOkUntilItGoes)
{
    TAnsweringSink outer;
    TMessageSink* previous = SetMessageSink(&outer);
    {
        TMessageLog log;
        EXPECT_EQ(MessageDlg("First", TMsgDlgType::mtError, mbOK), TModalResult::mrOk);
        // The log answers OK even though the box offers only Yes and No.
        EXPECT_EQ(
            MessageDlg("Second", TMsgDlgType::mtConfirmation, mbYes | mbNo), TModalResult::mrOk);
        EXPECT_EQ(log.Texts, (std::vector<std::string> { "First", "Second" }));
        EXPECT_TRUE(outer.Text.empty());
    }
    // The log's end put the outer sink back, so No comes from it although only OK was offered.
    EXPECT_EQ(MessageDlg("Third", TMsgDlgType::mtWarning, mbOK), TModalResult::mrNo);
    EXPECT_EQ(outer.Text, "Third");
    SetMessageSink(previous);
}

TEST(ScreenTest, InstalledScreenMeasuresUntilItIsRemoved)
{
    TFont font;
    font.SetSize(12);
    EXPECT_EQ(Screen().TextExtent(font, u"abc"), 0) << "no screen installed: nothing measures";
    {
        TTestScreenScope scope;
        EXPECT_EQ(&Screen(), &scope.Screen);
        // 12 points are 16 px high and 8 px per character, so three characters take 24.
        EXPECT_EQ(Screen().TextExtent(font, u"abc"), 24);
    }
    EXPECT_EQ(Screen().GetTextMetrics(font).Height, 0);
}

} // namespace
