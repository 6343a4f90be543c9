/*
 * Calls each message helper, then compares the newest recorded message box text with the exact
 * wording expected.
 */
#include <gtest/gtest.h>

#include "Message.h"
#include "controls/Messages.h"
#include "mfc/MessageBox.h"

namespace {
// Calling back() on an empty list is undefined, so no messages yields an empty string.
CString LastMessage() { return AfxRecordedMessages().empty() ? CString() : AfxRecordedMessages().back(); }
}  // namespace

TEST(ShowMessage, ShowsTheTextAsItStands) {
  // Percent sequences would change if the text were used as a format.
  const wchar_t* texts[] = {L"Please select a valid sensor", L"100% of %s at %d%n", L"%", L""};
  for (const wchar_t* text : texts) {
    ShowMessage(text);
    EXPECT_EQ(LastMessage(), text);
  }
}

TEST(ShowFormattedMessage, FillsTheOneDirectiveWithTheText) {
  // The argument's own % must come through unparsed.
  ShowFormattedMessage(
      L"%s Eclipse periods are not available for the simulation period selected. Chart will not be generated",
      L"Aster-1 50%");
  EXPECT_EQ(
      LastMessage(),
      L"Aster-1 50% Eclipse periods are not available for the simulation period selected. Chart will not be generated");
}
