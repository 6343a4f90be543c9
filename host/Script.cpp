/*
 * Parses script text into lines of words, then checks a line against a table of verbs. Splitting
 * looks only at characters and knows no verbs: the text is cut at newlines, and lines without
 * words are dropped. Bind later takes one of the remaining lines, looks up its first word and
 * fills a VerbArgs by walking that verb's argument list. Both stages report failure as a
 * ScriptError with file and line, and a malformed line stops the split before any line is
 * returned.
 */
#include "host/Script.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace celdra {

ScriptError::ScriptError(std::string file, int line, std::string message)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + message),
      m_file(std::move(file)),
      m_line(line),
      m_message(std::move(message)) {}

namespace {

// Newline is not listed because SplitScript has already cut there. Carriage return is, so the
// lines of a CRLF file do not end in a stray character.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// A colour #RRGGBB as a whole word is an argument, not the start of a comment.
bool IsColourWord(std::string_view text, std::size_t at) {
  if (at + 7 > text.size() || text[at] != '#') return false;
  for (std::size_t i = at + 1; i < at + 7; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  // #FF0000 counts at the end of the line, before a blank or before another '#'. #FF00001 has a
  // seventh digit and so starts a comment.
  return at + 7 == text.size() || IsBlank(text[at + 7]) || text[at + 7] == '#';
}

std::vector<ScriptWord> SplitLine(std::string_view text, const std::string& file, int line) {
  std::vector<ScriptWord> words;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    if (IsBlank(text[i])) {
      ++i;
      continue;
    }
    if (text[i] == '#' && !IsColourWord(text, i)) break;
    ScriptWord word;
    if (text[i] == '"') {
      word.quoted = true;
      const std::size_t open = i++;
      bool closed = false;
      while (i < n) {
        char c = text[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c != '\\') {
          word.text += c;
          continue;
        }
        // A backslash that ends the line leaves closed false, so it is reported as a missing
        // closing quote and not as an unknown escape.
        if (i >= n) break;
        char e = text[i++];
        switch (e) {
          case '"': word.text += '"'; break;
          case '\\': word.text += '\\'; break;
          case 'n': word.text += '\n'; break;
          case 't': word.text += '\t'; break;
          default:
            throw ScriptError(
                file, line, std::string("unknown escape \\") + e + " in a quoted text (expected \\\" \\\\ \\n or \\t)");
        }
      }
      if (!closed)
        throw ScriptError(file, line,
                          "the quoted text opened in column " + std::to_string(open + 1) + " has no closing quote");
      // i is the 0-based index just past the quote, which equals the quote's own 1-based column:
      // for "ab"c the quote is at index 3 and the message says column 4.
      if (i < n && !IsBlank(text[i]) && text[i] != '#')
        throw ScriptError(file, line, "expected a blank after the closing quote in column " + std::to_string(i));
    } else {
      if (text[i] == '#') word.text += text[i++];  // a colour word
      // A '#' ends a bare word as well: "click 5#note" gives click and 5, and the outer loop then
      // takes #note as a comment.
      while (i < n && !IsBlank(text[i]) && text[i] != '#') {
        if (text[i] == '"')
          throw ScriptError(
              file, line,
              "a quote in the middle of a word in column " + std::to_string(i + 1) + " (quote the whole word)");
        word.text += text[i++];
      }
    }
    words.push_back(std::move(word));
  }
  return words;
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

std::vector<ScriptLine> SplitScript(std::string_view text, const std::string& fileName) {
  std::vector<ScriptLine> lines;
  int number = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    // Counted for blank and comment lines too, so that error messages give the line's place in the
    // file, not its index in the result.
    ++number;
    std::string_view raw = text.substr(start, end - start);
    if (number == 1 && raw.substr(0, 3) == "\xEF\xBB\xBF") raw.remove_prefix(3);  // UTF-8 byte-order mark
    auto words = SplitLine(raw, fileName, number);
    if (!words.empty()) lines.push_back({fileName, number, std::move(words)});
    if (end == text.size()) break;
    start = end + 1;
  }
  return lines;
}

std::vector<ScriptLine> ReadScriptFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ScriptError(path, 0, "cannot open the script file");
  std::ostringstream text;
  // For an empty file this sets the fail bit on text and not on in, so the result is an empty
  // string and a script without lines.
  text << in.rdbuf();
  if (in.bad()) throw ScriptError(path, 0, "cannot read the script file");
  return SplitScript(text.str(), path);
}

std::string Verb::Usage() const {
  std::string u = name;
  for (const ArgSpec& a : args) {
    // The message verb, with an ID and a Rest argument called DATA, is shown as: message ID
    // [DATA...]
    std::string shown = a.kind == ArgKind::Rest ? a.name + "..." : a.name;
    u += " " + ((a.optional || a.kind == ArgKind::Rest) ? "[" + shown + "]" : shown);
  }
  return u;
}

void VerbTable::Add(Verb verb) {
  std::string name = verb.name;
  m_verbs[name] = std::move(verb);
}

const Verb* VerbTable::Find(const std::string& name) const {
  auto it = m_verbs.find(name);
  return it == m_verbs.end() ? nullptr : &it->second;
}

std::vector<std::string> VerbTable::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, verb] : m_verbs) names.push_back(name);
  return names;
}

const Verb& VerbTable::Bind(const ScriptLine& line, VerbArgs& args) const {
  const ScriptWord& head = line.words.front();
  // A quoted first word is never taken as a verb, even when its text matches one.
  const Verb* verb = head.quoted ? nullptr : Find(head.text);
  if (!verb) {
    std::string known;
    for (const std::string& n : Names()) known += (known.empty() ? "" : ", ") + n;
    throw ScriptError(line.file, line.line, "unknown action " + Quote(head.text) + "; expected one of: " + known);
  }
  // This always throws, so code after a call to it may rely on the check having passed.
  auto fail = [&](const std::string& what) {
    throw ScriptError(line.file, line.line, what + " (expected: " + verb->Usage() + ")");
  };
  args = VerbArgs();
  std::size_t w = 1;
  for (const ArgSpec& argSpec : verb->args) {
    if (argSpec.kind == ArgKind::Rest) {
      // The range may be empty, as Rest accepts zero words. Moving w to the end keeps the check
      // for surplus words below from firing.
      args.m_rest.assign(line.words.begin() + static_cast<std::ptrdiff_t>(w), line.words.end());
      w = line.words.size();
      break;
    }
    if (w >= line.words.size()) {
      // Optional arguments come last, so the first absent one ends the walk. m_words then stays
      // short, which is how Has knows it was not given.
      if (argSpec.optional) break;
      fail(verb->name + " is missing its " + argSpec.name);
    }
    const ScriptWord& word = line.words[w++];
    std::uint32_t id = 0;
    if (argSpec.kind == ArgKind::Id) {
      const std::string& t = word.text;
      // Ten digits is the length of 4294967295 and keeps strtoull well clear of overflow. The
      // digit test refuses the signs and leading blanks strtoull would accept, and 4294967296,
      // also ten digits, is caught by the comparison below.
      bool digits = !t.empty() && t.size() <= 10 && t.find_first_not_of("0123456789") == std::string::npos;
      unsigned long long v = digits ? std::strtoull(t.c_str(), nullptr, 10) : 0;
      if (!digits || v > 0xFFFFFFFFull)
        fail(argSpec.name + " must be a whole number from 0 to 4294967295, got " + Quote(t));
      id = static_cast<std::uint32_t>(v);
    }
    args.m_words.push_back(word);
    args.m_ids.push_back(id);
  }
  if (w < line.words.size()) fail("unexpected " + Quote(line.words[w].text) + " after " + verb->name);
  return *verb;
}

}  // namespace celdra
