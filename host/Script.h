#pragma once
// UI scripts: one action per line, a verb and its arguments separated by blanks. A word in
// double quotes may hold blanks and the escapes \" \\ \n \t; '#' outside quotes starts a comment
// (but a colour #RRGGBB as a whole word is a word);
// blank lines and comment lines are skipped. The verbs and what their arguments must be come
// from a VerbTable, which later work extends with its own verbs.
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace celdra {

// A script that cannot be read or run: what() is "file:line: message".
class ScriptError : public std::runtime_error {
public:
  ScriptError(std::string file, int line, std::string message);
  const std::string& File() const { return m_file; }
  int Line() const { return m_line; }
  const std::string& Message() const { return m_message; }

private:
  std::string m_file;
  int m_line;
  std::string m_message;
};

struct ScriptWord {
  std::string text;  // UTF-8, escapes resolved
  bool quoted = false;
};

struct ScriptLine {
  std::string file;
  int line = 0;                   // 1-based
  std::vector<ScriptWord> words;  // words[0] is the verb; never empty
};

// Splits a script into its action lines. Throws ScriptError at the first malformed line.
std::vector<ScriptLine> SplitScript(std::string_view text, const std::string& fileName);
// Reads and splits a file; a file that cannot be read is a ScriptError at line 0.
std::vector<ScriptLine> ReadScriptFile(const std::string& path);

// How one argument is read.
enum class ArgKind {
  Id,    // a command, message or control id: a whole number 0..4294967295
  Text,  // any one word, quoted or not
  Rest,  // every remaining word (zero or more); last in a verb's list
};

struct ArgSpec {
  std::string name;  // as the usage shows it: ID, TEXT, DATA
  ArgKind kind = ArgKind::Text;
  bool optional = false;  // optional arguments come after the required ones
};

// The arguments of one line, checked against its verb's argument list.
class VerbArgs {
public:
  std::uint32_t Id(std::size_t i) const { return m_ids.at(i); }
  const std::string& Text(std::size_t i) const { return m_words.at(i).text; }
  const std::vector<ScriptWord>& Rest() const { return m_rest; }
  // Whether the optional argument at i was given.
  bool Has(std::size_t i) const { return i < m_words.size(); }

private:
  friend class VerbTable;
  std::vector<ScriptWord> m_words;   // one per Id/Text argument given
  std::vector<std::uint32_t> m_ids;  // parallel to m_words (0 for Text)
  std::vector<ScriptWord> m_rest;
};

class ScriptRun;

struct Verb {
  std::string name;
  std::vector<ArgSpec> args;
  // Dialog verbs act on the open modal run and are consumed by it; the others start actions.
  bool dialogVerb = false;
  // Throws ScriptFailure (ScriptRun.h) when the line does not hold.
  std::function<void(ScriptRun&, const VerbArgs&)> handler;
  // Not a dialog verb, yet an open modal run takes it and stays open (expect-message).
  bool alsoInDialog = false;

  std::string Usage() const;
};

class VerbTable {
public:
  // A second verb of the same name replaces the first.
  void Add(Verb verb);
  const Verb* Find(const std::string& name) const;
  std::vector<std::string> Names() const;
  // The line's verb and arguments, or a ScriptError naming the line and what was expected.
  const Verb& Bind(const ScriptLine& line, VerbArgs& args) const;

private:
  std::map<std::string, Verb> m_verbs;
};

}  // namespace celdra
