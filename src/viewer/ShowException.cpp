/*
 * Puts an exception's text into an error box through MessageDlg.
 */
#include "viewer/ShowException.h"

#include "surface/MessageBox.h"

void ShowException(const std::exception& error)
{
    MessageDlg(error.what(), TMsgDlgType::mtError, mbOK);
}
