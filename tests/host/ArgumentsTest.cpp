/*
 * Checks how a command line is turned into an Arguments value, or into a UsageError whose text is
 * compared word for word. Argv builds the word list, ParseArguments reads it, and the tests look
 * at the options, the script list and the demo and help flags.
 */
#include <gtest/gtest.h>

#include "host/Arguments.h"

namespace celdra {
namespace {

// Puts the program name first, as in a real argv. ParseArguments skips that word: Argv({}) yields
// no scripts.
std::vector<std::string> Argv(std::initializer_list<const char*> words) {
  std::vector<std::string> v{"celdra"};
  for (const char* w : words) v.emplace_back(w);
  return v;
}

TEST(Arguments, OptionsAndScriptsInAnyOrder) {
  Arguments a =
      ParseArguments(Argv({"one.txt", "--scenario", "s.json", "--plugins=/p", "two.txt", "--settings", "x.ini"}));
  // With value_or a missing option fails as a text mismatch instead of reading an empty optional.
  EXPECT_EQ(a.scenario.value_or(""), "s.json");
  EXPECT_EQ(a.plugins.value_or(""), "/p");
  EXPECT_EQ(a.settings.value_or(""), "x.ini");
  EXPECT_EQ(a.scripts, (std::vector<std::string>{"one.txt", "two.txt"}));
  EXPECT_FALSE(a.demo);

  Arguments none = ParseArguments(Argv({}));
  EXPECT_FALSE(none.scenario || none.settings || none.plugins);
  EXPECT_TRUE(none.scripts.empty());
}

TEST(Arguments, DemoIsACommandOnlyAsTheFirstWord) {
  // "p" is taken as the value of --plugins, so demo is still the first free word.
  Arguments demo = ParseArguments(Argv({"--plugins", "p", "demo"}));
  EXPECT_TRUE(demo.demo);
  EXPECT_TRUE(demo.scripts.empty());
  // After "--" the same word is a script file, as is any name starting with '-'.
  Arguments script = ParseArguments(Argv({"--", "demo", "-odd.txt"}));
  EXPECT_FALSE(script.demo);
  EXPECT_EQ(script.scripts, (std::vector<std::string>{"demo", "-odd.txt"}));
  Arguments later = ParseArguments(Argv({"a.txt", "demo"}));
  EXPECT_FALSE(later.demo);
  EXPECT_EQ(later.scripts.size(), 2u);
}

TEST(Arguments, BadCommandLinesSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> argv;
    const char* message;
  } cases[] = {
      {Argv({"--scenario"}), "--scenario needs a FILE"},
      {Argv({"--plugins="}), "--plugins needs a DIR, got an empty one"},
      {Argv({"--verbose"}), "unknown option --verbose"},
      {Argv({"--settings", "a", "--settings", "b"}), "--settings is given twice"},
      {Argv({"demo", "x.txt"}), "celdra demo takes no scripts"},
  };
  for (const Case& c : cases) {
    try {
      ParseArguments(c.argv);
      // Reached when nothing was thrown. Without it, a bad command line that is accepted would
      // pass the test.
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const UsageError& e) { EXPECT_EQ(std::string(e.what()), c.message); }
  }
  EXPECT_TRUE(ParseArguments(Argv({"--help"})).help);
  EXPECT_NE(UsageText().find("celdra [--scenario FILE] [--settings FILE] [--plugins DIR] [SCRIPT ...]"),
            std::string::npos);
}

}  // namespace
}  // namespace celdra
