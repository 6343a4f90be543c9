/*
 * Checks the two steps that turn script text into checked actions. SplitScript cuts text into
 * lines of words, each line remembering its file and number and each word whether it was quoted.
 * VerbTable::Bind then looks up the first word and matches the rest against that verb's argument
 * list, filling a VerbArgs. Both report trouble by throwing ScriptError, and the tests compare its
 * whole text, so a change of wording in a message has to be made here too.
 */
#include <gtest/gtest.h>

#include "host/Script.h"
#include "host/Verbs.h"

namespace celdra {
namespace {

// Keeps the texts alone; quoting and line numbers are lost here, so the tests check those on the
// ScriptLine itself.
std::vector<std::string> Words(const ScriptLine& line) {
  std::vector<std::string> w;
  for (const ScriptWord& x : line.words) w.push_back(x.text);
  return w;
}

TEST(ScriptSplit, WordsQuotesEscapesAndComments) {
  auto lines = SplitScript(
      "# a comment line\n"
      "\n"
      "command 40804   # menu: Charts...\n"
      "  select 10603 \"Orbit height\"\r\n"
      "expect-message \"He said \\\"no\\\"\\nthen \\\\ left\\t#not a comment\"\n"
      "file \"out/#1.png\"#trailing\n"
      "empty \"\"",
      "t.txt");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].line, 3);
  EXPECT_EQ(Words(lines[0]), (std::vector<std::string>{"command", "40804"}));
  EXPECT_EQ(lines[1].line, 4);
  // This line ends in a carriage return and a newline; the return neither joins the last word nor
  // counts as text after the closing quote.
  EXPECT_EQ(Words(lines[1]), (std::vector<std::string>{"select", "10603", "Orbit height"}));
  EXPECT_TRUE(lines[1].words[2].quoted);
  EXPECT_FALSE(lines[1].words[1].quoted);
  EXPECT_EQ(lines[2].words[1].text, "He said \"no\"\nthen \\ left\t#not a comment");
  // A comment may touch the closing quote, while any other text there is an error, as the
  // malformed cases show.
  EXPECT_EQ(Words(lines[3]), (std::vector<std::string>{"file", "out/#1.png"}));
  EXPECT_EQ(lines[4].line, 7);
  // An empty pair of quotes still makes a word, and the last line needs no newline at its end.
  EXPECT_EQ(lines[4].words[1].text, "");
  EXPECT_TRUE(lines[4].words[1].quoted);
  EXPECT_EQ(lines[0].file, "t.txt");
}

// A colour #RRGGBB is a word; any other '#' outside quotes starts a comment.
TEST(ScriptSplit, AColourIsAWordNotAComment) {
  // The word needs exactly six hex digits, ended by a blank, another '#' or the end of the line.
  // With five or seven digits the whole rest of the line is dropped.
  struct Case {
    const char* line;
    std::vector<std::string> words;
  } cases[] = {
      {"color #00ff7F", {"color", "#00ff7F"}},
      {"color #00FF00 # green", {"color", "#00FF00"}},
      {"color #00FF00#green", {"color", "#00FF00"}},
      {"color #00FF0", {"color"}},    // five digits: a comment
      {"color #00FF000", {"color"}},  // seven
      {"color #GGGGGG", {"color"}},
      {"#123456", {"#123456"}},
  };
  for (const Case& c : cases) {
    auto lines = SplitScript(c.line, "c.txt");
    ASSERT_EQ(lines.size(), 1u) << c.line;
    EXPECT_EQ(Words(lines[0]), c.words) << c.line;
  }
}

TEST(ScriptSplit, MalformedLinesNameFileAndLine) {
  // Columns count from 1. In the first case expect-message fills columns 1 to 14 and the blank is
  // column 15, so the quote opens in column 16. An unclosed quote is reported where it opened, but
  // text after a closing quote is reported at the closing one.
  struct Case {
    const char* text;
    const char* what;
  } cases[] = {
      {"menu\nexpect-message \"open", "s.txt:2: the quoted text opened in column 16 has no closing quote"},
      {"expect-message \"a\\qb\"", "s.txt:1: unknown escape \\q in a quoted text (expected \\\" \\\\ \\n or \\t)"},
      {"\n\nselect 1 \"a\"b", "s.txt:3: expected a blank after the closing quote in column 12"},
      {"select ab\"c\"", "s.txt:1: a quote in the middle of a word in column 10 (quote the whole word)"},
      {"expect-message \"ends in a backslash\\", "s.txt:1: the quoted text opened in column 16 has no closing quote"},
  };
  for (const Case& c : cases) {
    try {
      SplitScript(c.text, "s.txt");
      // Does not end the test, so the remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ScriptError& e) { EXPECT_EQ(std::string(e.what()), c.what); }
  }
}

TEST(ScriptSplit, AMissingFileIsAScriptError) {
  try {
    ReadScriptFile("/nonexistent/script.txt");
    FAIL();
  } catch (const ScriptError& e) {
    EXPECT_EQ(std::string(e.what()), "/nonexistent/script.txt:0: cannot open the script file");
  }
}

TEST(VerbBinding, ArgumentsAreCheckedAgainstTheSpec) {
  VerbTable verbs = BaseVerbs();
  // The third field makes TEXT optional, which the usage text shows in brackets. The null action
  // does no harm because this test binds verbs without running them.
  verbs.Add({"pick", {{"ID", ArgKind::Id}, {"TEXT", ArgKind::Text, true}}, true, nullptr});
  // 4294967295 is the largest 32-bit unsigned value, so one more is refused, as are a sign and a
  // hex prefix. A quoted first word is not taken as an action even when its text matches one. The
  // list of expected actions is sorted by name and includes the added pick.
  struct Case {
    const char* line;
    const char* error;  // null: binds
  } cases[] = {
      {"command 40804", nullptr},
      {"command 4294967295", nullptr},
      {"message 2502 toolbar 10609", nullptr},
      {"message 1025", nullptr},
      {"menu", nullptr},
      {"pick 3", nullptr},
      {"pick 3 \"x y\"", nullptr},
      {"command", "b.txt:1: command is missing its ID (expected: command ID)"},
      {"command 4294967296",
       "b.txt:1: ID must be a whole number from 0 to 4294967295, got \"4294967296\" (expected: command ID)"},
      {"command -1", "b.txt:1: ID must be a whole number from 0 to 4294967295, got \"-1\" (expected: command ID)"},
      {"command 0x10", "b.txt:1: ID must be a whole number from 0 to 4294967295, got \"0x10\" (expected: command ID)"},
      {"command 1 2", "b.txt:1: unexpected \"2\" after command (expected: command ID)"},
      {"menu now", "b.txt:1: unexpected \"now\" after menu (expected: menu)"},
      {"expect-message", "b.txt:1: expect-message is missing its TEXT (expected: expect-message TEXT)"},
      {"pick 1 a b", "b.txt:1: unexpected \"b\" after pick (expected: pick ID [TEXT])"},
      {"comand 40804",
       "b.txt:1: unknown action \"comand\"; expected one of: command, expect-message, menu, message, pick"},
      {"\"command\" 1",
       "b.txt:1: unknown action \"command\"; expected one of: command, expect-message, menu, message, pick"},
  };
  for (const Case& c : cases) {
    auto lines = SplitScript(c.line, "b.txt");
    ASSERT_EQ(lines.size(), 1u) << c.line;
    VerbArgs args;
    try {
      const Verb& v = verbs.Bind(lines[0], args);
      EXPECT_EQ(c.error, nullptr) << c.line << " bound to " << v.name;
    } catch (const ScriptError& e) {
      // Stops before a null expected text could be compared with a string.
      ASSERT_NE(c.error, nullptr) << c.line << ": " << e.what();
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
}

TEST(VerbBinding, BoundValues) {
  VerbTable verbs = BaseVerbs();
  VerbArgs args;
  auto lines = SplitScript("message 2502 toolbar \"10609\"\ncommand 4294967295", "v.txt");
  EXPECT_EQ(verbs.Bind(lines[0], args).name, "message");
  EXPECT_EQ(args.Id(0), 2502u);
  // Words beyond the declared ID land in Rest, here toolbar and 10609, with the quotes already
  // removed.
  ASSERT_EQ(args.Rest().size(), 2u);
  EXPECT_EQ(args.Rest()[1].text, "10609");
  // The same VerbArgs is bound again on purpose: nothing of the first line may remain in it, so
  // Rest has to come out empty.
  verbs.Bind(lines[1], args);
  EXPECT_EQ(args.Id(0), 4294967295u);
  EXPECT_TRUE(args.Rest().empty());
}

}  // namespace
}  // namespace celdra
