/*
 * Exercises the settings store against real ini files, checking both what its getters return and
 * the exact text left on disk. Most tests put text in the file, or write through one store, then
 * build another on the same path, so that a value can only have come from the file. The file is
 * read while a store is constructed, so text must be in place before that line. Message boxes are
 * recorded instead of shown, and their count runs on through a test: a later check for the same
 * number means that nothing new was reported.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "SettingsFixture.h"
#include "brindel/ConfigurationManager.h"

namespace fs = std::filesystem;

// Any stored text read through every typed getter.
TEST_F(SettingsTest, TypedReadsOfStoredText) {
  // Big is one more than the largest 32-bit int, so only the double getter can return it. Half and
  // Exp are not written as integers, yet the int getter is expected to give 12 and 1000.
  WriteFile(file,
            "[Charts]\n"
            "Count=12\nNegative= -7 \nText=abc\nHalf=12.5\nExp=1e3\nComma=1,5\nBig=2147483648\n"
            "True=true\nFalseCaps=FALSE\nOne=1\nZero=0\nTwo=2\nEmpty=\n");
  CConfigurationManager conf(file, &log);
  // Expected results when the defaults are -1, -1.5 and true. No stored number equals -1 or -1.5,
  // so those two values in a row mean that the text was refused and the default came back.
  struct Row {
    const wchar_t* key;
    int asInt;
    double asDouble;
    bool asBool;  // default is the opposite of any expected value only when noted
  } rows[] = {
      {L"Count", 12, 12.0, true},  // 12 is not a bool: the default (true) comes back
      {L"Negative", -7, -7.0, true},    {L"Text", -1, -1.5, true},
      {L"Half", 12, 12.5, true},                                     // a decimal text gives its whole part
      {L"Exp", 1000, 1000.0, true},     {L"Comma", -1, -1.5, true},  // a decimal comma is not a number in the file
      {L"Big", -1, 2147483648.0, true}, {L"True", -1, -1.5, true},
      {L"FalseCaps", -1, -1.5, false},  {L"One", 1, 1.0, true},
      {L"Zero", 0, 0.0, false},         {L"Two", 2, 2.0, true},
      {L"Empty", -1, -1.5, true},       {L"Missing", -1, -1.5, true},
  };
  for (const Row& r : rows) {
    // Names the key in a failure message, since the rows share the same three checks.
    SCOPED_TRACE(CString(r.key).ToUtf8());
    EXPECT_EQ(conf.GetProfileIntW(L"Charts", r.key, -1), r.asInt);
    EXPECT_EQ(conf.GetProfileDouble(L"Charts", r.key, -1.5), r.asDouble);
    EXPECT_EQ(conf.GetProfileBool(L"Charts", r.key, true), r.asBool);
  }
  // With true as the default, the row for Two cannot tell a refusal from a yes. With false as the
  // default, a getter that took any non-zero number as true would fail here.
  EXPECT_EQ(conf.GetProfileBool(L"Charts", L"Two", false), false);
  EXPECT_EQ(conf.GetProfileStringW(L"Charts", L"Negative", L"d"), L"-7");  // surrounding blanks are not kept
  EXPECT_EQ(conf.GetProfileStringW(L"Charts", L"Empty", L"d"), L"");       // stored empty is not missing
  EXPECT_EQ(conf.GetProfileStringW(L"Charts", L"Missing", L"d"), L"d");
  // A key that exists in another section is not found through a section that does not.
  EXPECT_EQ(conf.GetProfileStringW(L"NoSection", L"Count", L"d"), L"d");
  // The platform's profile lookups ignore case.
  EXPECT_EQ(conf.GetProfileIntW(L"charts", L"COUNT", 0), 12);
  // A value of the wrong type is no fault of the file, so the user is not told.
  EXPECT_TRUE(NewBoxes().empty());
}

// Covers the round trip twice: from memory in the store that wrote the values, then from disk in a
// second store.
TEST_F(SettingsTest, ValuesReadBackInTheSameRunAndFromTheFile) {
  // Doubles are compared exactly later, so the file must hold enough digits for each. The last two
  // are the smallest positive double and the largest finite one.
  const double doubles[] = {0.1, 1.0 / 3.0, -6378.137, 1e-300, 5e-324, std::numeric_limits<double>::max()};
  // Each string carries something an ini line could lose or misread: outer blanks, line ends,
  // quotes, separators, a section-like bracket. The eighth has a real tab beside a literal
  // backslash and n, which must not come back as a line break. The index becomes the key, so the
  // checks on S1, S3 and S5 below depend on this order.
  const wchar_t* strings[] = {L"Sentinel-2A",    L"Réseau ∑ 🛰",    L"  padded  ",
                              L"two\nlines\r\n", L"\"quoted\"",          L"C:\\data\\out.png",
                              L"a=b;c#d [x]",    L"tab\tand\\n literal", L""};
  {
    // The inner scope destroys this store before the second one opens the file.
    CConfigurationManager conf(file, &log);
    for (std::size_t i = 0; i < std::size(doubles); ++i)
      ASSERT_TRUE(conf.WriteProfileDouble(L"Charts", (L"D" + std::to_wstring(i)).c_str(), doubles[i]));
    for (std::size_t i = 0; i < std::size(strings); ++i)
      ASSERT_TRUE(conf.WriteProfileStringW(L"Colormaps", (L"S" + std::to_wstring(i)).c_str(), strings[i]));
    // The smallest int has no positive counterpart, so a reader that parses the digits first and
    // negates afterwards would overflow.
    ASSERT_TRUE(conf.WriteProfileInt(L"Charts", L"YaxisSSO", std::numeric_limits<int>::min()));
    ASSERT_TRUE(conf.WriteProfileBool(L"Charts", L"ShowAverage", true));
    ASSERT_TRUE(conf.WriteProfileBool(L"Charts", L"Flag", false));
    EXPECT_EQ(conf.GetProfileStringW(L"Colormaps", L"S1"), L"Réseau ∑ 🛰");
    EXPECT_TRUE(conf.GetProfileBool(L"Charts", L"ShowAverage", false));
    EXPECT_TRUE(conf.IsSaved());
  }
  CConfigurationManager again(file, &log);
  for (std::size_t i = 0; i < std::size(doubles); ++i)
    EXPECT_EQ(again.GetProfileDouble(L"Charts", (L"D" + std::to_wstring(i)).c_str(), 0.0), doubles[i]) << i;
  // The default is a word that is not in the list, so the empty string S8 passes only if it was
  // stored and found.
  for (std::size_t i = 0; i < std::size(strings); ++i)
    EXPECT_EQ(again.GetProfileStringW(L"Colormaps", (L"S" + std::to_wstring(i)).c_str(), L"missing"), strings[i]) << i;
  EXPECT_EQ(again.GetProfileIntW(L"Charts", L"YaxisSSO", 0), std::numeric_limits<int>::min());
  EXPECT_TRUE(again.GetProfileBool(L"Charts", L"ShowAverage", false));
  // The default is the opposite of the stored value, so a lost key would show.
  EXPECT_FALSE(again.GetProfileBool(L"Charts", L"Flag", true));

  // The raw text pins the format: a double in short form, a bool as 1, and quotes with escapes
  // only where the plain form would not survive.
  const std::string text = ReadFile(file);
  EXPECT_NE(text.find("[Charts]\n"), std::string::npos);
  EXPECT_NE(text.find("D0=0.1\n"), std::string::npos);
  EXPECT_NE(text.find("ShowAverage=1\n"), std::string::npos);
  EXPECT_NE(text.find("S5=C:\\data\\out.png\n"), std::string::npos);  // plain text stays plain
  // In the file the line ends of S3 are backslash escapes, which keeps the value on one physical
  // line.
  EXPECT_NE(text.find("S3=\"two\\nlines\\r\\n\"\n"), std::string::npos);
  EXPECT_EQ(FilesInDir(), std::vector<fs::path>{"settings.ini"});  // no temporary file left behind
  EXPECT_TRUE(NewBoxes().empty());
}

// Names match without regard to case, and a null argument removes an entry: a null value drops one
// key, a null key drops the whole section.
TEST_F(SettingsTest, KeysKeepTheCaseOfTheirFirstWriteAndRemovalsPersist) {
  CConfigurationManager conf(file, &log);
  conf.WriteProfileStringW(L"Charts", L"LastSatellite", L"A");
  // This finds the entry made above, so B replaces A while the spelling LastSatellite stays. A
  // second entry would show in the exact comparison below.
  conf.WriteProfileStringW(L"charts", L"lastsatellite", L"B");
  conf.WriteProfileStringW(L"Map", L"DefaultMapId", L"3");
  conf.WriteProfileInt(L"Map", L"Zoom", 4);
  EXPECT_EQ(ReadFile(file), "[Charts]\nLastSatellite=B\n[Map]\nDefaultMapId=3\nZoom=4\n");
  EXPECT_TRUE(conf.WriteProfileStringW(L"Map", L"DefaultMapId", nullptr));
  EXPECT_TRUE(conf.WriteProfileStringW(L"Charts", nullptr, nullptr));
  EXPECT_EQ(conf.GetProfileStringW(L"Charts", L"LastSatellite", L"gone"), L"gone");
  // A fresh store shows that the removals reached the file, and that Zoom survived the removal of
  // its neighbour.
  CConfigurationManager again(file, &log);
  EXPECT_EQ(again.GetProfileStringW(L"Map", L"DefaultMapId", L"gone"), L"gone");
  EXPECT_EQ(again.GetProfileIntW(L"Map", L"Zoom", 0), 4);
  // A section emptied key by key leaves no stray line that would break the next read.
  EXPECT_TRUE(again.WriteProfileStringW(L"Map", L"Zoom", nullptr));
  EXPECT_TRUE(again.WriteProfileInt(L"Other", L"X", 1));
  // Reads the file after Map lost its last key. A leftover that could not be parsed would discard
  // the whole file and X with it.
  CConfigurationManager third(file, &log);
  EXPECT_EQ(third.GetProfileIntW(L"Other", L"X", 0), 1);
  EXPECT_TRUE(NewBoxes().empty());
}

// Each name would read back as something else: A=B would split at its first equals sign, a bracket
// would end the section name early, a semicolon would start a comment, and an outer blank would be
// trimmed.
TEST_F(SettingsTest, NamesTheFileCannotHoldAreRefused) {
  CConfigurationManager conf(file, &log);
  struct Row {
    const wchar_t* section;
    const wchar_t* key;
  } rows[] = {{L"", L"Key"},
              {L"Charts", L""},
              {L"Charts", L"A=B"},
              {L"Ch]arts", L"Key"},
              {L"Charts", L"Two\nLines"},
              {L" Charts", L"Key"},
              {L"Charts", L";Comment"},
              {nullptr, L"Key"}};
  for (const Row& r : rows) EXPECT_FALSE(conf.WriteProfileInt(r.section, r.key, 1));
  // A refused write does not even create the file.
  EXPECT_FALSE(fs::exists(file));
  // A refused name is the caller's error and leaves nothing unsaved, so the store still counts as
  // saved.
  EXPECT_TRUE(conf.IsSaved());
}

// The mark must not become part of the section line, and the carriage return must not stay at the
// end of the value.
TEST_F(SettingsTest, FileWithByteOrderMarkIsRead) {
  WriteFile(file, "\xEF\xBB\xBF[Charts]\r\nLastSatellite=Sat-1\r\n");
  CConfigurationManager conf(file, &log);
  EXPECT_EQ(conf.GetProfileStringW(L"Charts", L"LastSatellite"), L"Sat-1");
  EXPECT_TRUE(NewBoxes().empty());
}

// A mark read as the file's encoding must not take the first key's own mark with it: a top-level
// key that begins with one is saved behind a second mark (found by the settings fuzzer).
TEST_F(SettingsTest, AKeyThatBeginsWithAByteOrderMarkSurvivesSaving) {
  // The first mark belongs to the file, the second is the key itself, and its value is "; co".
  WriteFile(file, "\xEF\xBB\xBF\xEF\xBB\xBF=; co");
  CConfigurationManager conf(file, &log);
  ASSERT_TRUE(conf.WriteProfileStringW(L"Fuzz", L"Value", L"x"));
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // key belongs to no section and must therefore stay above [Fuzz].
  EXPECT_EQ(ReadFile(file).rfind("\xEF\xBB\xBF\xEF\xBB\xBF=; co\n", 0), 0u);
  CConfigurationManager again(file, &log);
  // The saved file parsed, so it was not set aside as corrupt.
  EXPECT_FALSE(again.GetCorruptCopy());
  EXPECT_EQ(again.GetProfileStringW(L"Fuzz", L"Value", L""), L"x");
  EXPECT_TRUE(NewBoxes().empty());
}

TEST_F(SettingsTest, CorruptFileIsKeptAsideAndTheUserToldOnce) {
  // The fault is on the third line, which the message is expected to name.
  const std::string garbage1 = "[Charts]\nLastSatellite=Sat-1\nthis line has no equals sign\n";
  const std::string garbage2 = "[Charts]\nA=1\n[Charts]\nB=2\n";  // duplicate section
  WriteFile(file, garbage1);
  CConfigurationManager first(file, &log);
  ASSERT_TRUE(first.GetCorruptCopy());
  // The entry stood before the bad line, yet it is not used: a corrupt file is dropped as a whole.
  EXPECT_EQ(first.GetProfileStringW(L"Charts", L"LastSatellite", L"default"), L"default");
  // The file is moved rather than copied, which leaves its path free for the next save.
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(ReadFile(*first.GetCorruptCopy()), garbage1);
  EXPECT_EQ(first.GetCorruptCopy()->filename().string().rfind("settings.ini.corrupt-", 0), 0u);

  const auto boxes = NewBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].Find(L"line 3"), -1);
  EXPECT_NE(boxes[0].Find(CString(first.GetCorruptCopy()->string())), -1);
  ASSERT_EQ(log.GetLines().size(), 1u);
  // The log takes one line per entry, so the line breaks of the box appear there as a backslash
  // and n.
  CString oneLine = boxes[0];
  oneLine.Replace(L"\n", L"\\n");
  EXPECT_EQ(log.GetLines()[0], oneLine);

  // The store works from defaults and writes a sound file again, without a second message.
  EXPECT_TRUE(first.WriteProfileInt(L"Charts", L"Count", 3));
  EXPECT_EQ(CConfigurationManager(file, &log).GetProfileIntW(L"Charts", L"Count", 0), 3);
  EXPECT_EQ(NewBoxes().size(), 1u);

  // A second corrupt file, within the same second or not, never replaces the first copy.
  WriteFile(file, garbage2);
  // The first copy is still in the folder when this store sets the second one aside.
  CConfigurationManager second(file, &log);
  ASSERT_TRUE(second.GetCorruptCopy());
  EXPECT_NE(*second.GetCorruptCopy(), *first.GetCorruptCopy());
  EXPECT_EQ(ReadFile(*first.GetCorruptCopy()), garbage1);
  EXPECT_EQ(ReadFile(*second.GetCorruptCopy()), garbage2);
  EXPECT_EQ(NewBoxes().size(), 2u);
}

// A file the user named may be a script given by mistake: it is kept whole and never written.
TEST_F(SettingsTest, NamedFileThatIsNotSettingsIsKeptAsItWas) {
  const std::string script = "command 40804\nselect 10603 Orbit\n";
  WriteFile(file, script);
  CConfigurationManager conf(file, &log, CConfigurationManager::Unreadable::Keep);
  // Asserted, because the next line dereferences it.
  ASSERT_TRUE(conf.GetReadProblem());
  EXPECT_NE(conf.GetReadProblem()->find("line 1"), std::string::npos) << *conf.GetReadProblem();
  EXPECT_FALSE(conf.GetCorruptCopy());
  // Saving would overwrite the script, so under Keep the write itself is refused.
  EXPECT_FALSE(conf.WriteProfileInt(L"Charts", L"Count", 1));
  EXPECT_EQ(ReadFile(file), script);
  EXPECT_EQ(FilesInDir(), std::vector<fs::path>{"settings.ini"});
  // Under Keep the problem is left to the caller through GetReadProblem, and no box is raised.
  EXPECT_TRUE(NewBoxes().empty());

  fs::remove(file);
  fs::create_directories(file);
  // A directory gets its own wording, as there is no line number to give.
  EXPECT_EQ(CConfigurationManager(file, &log, CConfigurationManager::Unreadable::Keep).GetReadProblem(),
            std::optional<std::string>("it is a directory"));
  fs::remove(file);
  // A file that does not exist yet is no problem: the store simply starts empty.
  EXPECT_FALSE(CConfigurationManager(file, &log, CConfigurationManager::Unreadable::Keep).GetReadProblem());
}

TEST_F(SettingsTest, UnwritableLocationIsReportedOnceAndValuesStayForTheSession) {
  // A regular file used as a parent folder stops even root, so this row runs under every user.
  WriteFile(dir / "plain-file", "x");
  struct Row {
    const char* regime;
    fs::path path;
    bool needsNonRoot;
  } rows[] = {
      {"folder cannot be created (under a file)", dir / "plain-file" / "celdra" / "settings.ini", false},
      {"read-only folder", dir / "readonly" / "settings.ini", true},
  };
  fs::create_directories(dir / "readonly");
  // The folder can be listed and entered, but no file can be created in it.
  fs::permissions(dir / "readonly", fs::perms::owner_read | fs::perms::owner_exec);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.regime);
    if (r.needsNonRoot && ::geteuid() == 0) continue;  // root writes anywhere
    // The record of messages is shared by the whole process, so each row counts from where it
    // began.
    const std::size_t before = AfxRecordedMessages().size();
    // A log of its own lets each row expect exactly one line.
    CLogFile rowLog;
    CConfigurationManager conf(r.path, &rowLog);
    EXPECT_FALSE(conf.WriteProfileStringW(L"Charts", L"LastSatellite", L"Sat-2"));
    // The second failure must stay silent: one message and one log line are expected for both
    // writes.
    EXPECT_FALSE(conf.WriteProfileDouble(L"Charts", L"FrequencyGHz", 8.025));
    // The writes returned false, but the values were still taken into memory.
    EXPECT_EQ(conf.GetProfileStringW(L"Charts", L"LastSatellite"), L"Sat-2");
    EXPECT_EQ(conf.GetProfileDouble(L"Charts", L"FrequencyGHz", 0.0), 8.025);
    EXPECT_FALSE(conf.IsSaved());
    ASSERT_EQ(AfxRecordedMessages().size(), before + 1);
    EXPECT_NE(AfxRecordedMessages().back().Find(CString(r.path.string())), -1);
    EXPECT_EQ(rowLog.GetLines().size(), 1u);
  }
}

TEST_F(SettingsTest, FileThatCannotBeReadIsNeverReplaced) {
  // The inner folder is a witness: if the path were cleared to make room for a file, it would be
  // gone.
  fs::create_directories(file / "inside");  // the settings path names a folder
  CConfigurationManager conf(file, &log);
  // The failed read is reported at construction. The write below fails too, without a second
  // message.
  EXPECT_EQ(NewBoxes().size(), 1u);
  EXPECT_FALSE(conf.WriteProfileInt(L"Charts", L"Count", 1));
  EXPECT_EQ(conf.GetProfileIntW(L"Charts", L"Count", 0), 1);
  EXPECT_TRUE(fs::is_directory(file / "inside"));
  EXPECT_EQ(NewBoxes().size(), 1u);
}

// Saving must not widen or narrow who can read the file, even if it is replaced by a new one.
TEST_F(SettingsTest, WriteKeepsTheFilePermissions) {
  WriteFile(file, "[Charts]\nA=1\n");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  CConfigurationManager conf(file, &log);
  ASSERT_TRUE(conf.WriteProfileInt(L"Charts", L"A", 2));
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// The order is the argument, then CELDRA_SETTINGS, then XDG_CONFIG_HOME, then .config under HOME.
// Each step removes or spoils the winner so that the next one shows.
TEST(SettingsPath, ExplicitThenEnvironmentThenConfigHome) {
  // The flag is kept apart from the text, because a variable set to nothing differs from one that
  // is not set.
  struct Env {
    const char* name;
    std::string old;
    bool had;
  } env[] = {{"CELDRA_SETTINGS", "", false}, {"XDG_CONFIG_HOME", "", false}, {"HOME", "", false}};
  for (Env& e : env)
    if (const char* v = std::getenv(e.name)) e.old = v, e.had = true;

  ::setenv("CELDRA_SETTINGS", "/env/settings.ini", 1);
  ::setenv("XDG_CONFIG_HOME", "/xdg", 1);
  ::setenv("HOME", "/home/analyst", 1);
  EXPECT_EQ(CConfigurationManager::ResolvePath("/cli/s.ini"), fs::path("/cli/s.ini"));
  EXPECT_EQ(CConfigurationManager::ResolvePath(), fs::path("/env/settings.ini"));
  ::unsetenv("CELDRA_SETTINGS");
  EXPECT_EQ(CConfigurationManager::ResolvePath(), fs::path("/xdg/celdra/settings.ini"));
  ::setenv("XDG_CONFIG_HOME", "relative/dir", 1);  // ignored, as the XDG rules say
  EXPECT_EQ(CConfigurationManager::ResolvePath(), fs::path("/home/analyst/.config/celdra/settings.ini"));
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(CConfigurationManager::ResolvePath(), fs::path("/home/analyst/.config/celdra/settings.ini"));

  // Later tests in this process see the same environment. The checks above are EXPECT, which carry
  // on after a failure, so this line is still reached.
  for (const Env& e : env) e.had ? (void)::setenv(e.name, e.old.c_str(), 1) : (void)::unsetenv(e.name);
}

// Persistence across processes: this test binary runs itself again as the second process,
// which reads what the first wrote and writes a value back.
TEST(SettingsChildProcess, ReadsWhatTheParentWrote) {
  // The variable carries the path and also marks the process as the child; in a plain run the test
  // skips itself.
  const char* path = std::getenv("CELDRA_TEST_SETTINGS_CHILD");
  if (!path) GTEST_SKIP() << "runs only as the child of SettingsTest.PersistsAcrossProcesses";
  CLogFile log;
  CConfigurationManager conf(path, &log);
  EXPECT_EQ(conf.GetProfileStringW(L"Charts", L"LastSatellite"), L"Sentinel-1A");
  EXPECT_EQ(conf.GetProfileIntW(L"Charts", L"YaxisSSO", 0), 2);
  // The sum is 0.30000000000000004, not 0.3, so a value rounded on its way through the file would
  // fail.
  EXPECT_EQ(conf.GetProfileDouble(L"Charts", L"FrequencyGHz", 0.0), 0.1 + 0.2);
  EXPECT_TRUE(conf.GetProfileBool(L"Charts", L"ShowAverage", false));
  EXPECT_TRUE(conf.WriteProfileStringW(L"Colormaps", L"FromChild", L"hello"));
}

TEST_F(SettingsTest, PersistsAcrossProcesses) {
  {
    // The scope closes the store before the fork, so the child gets the values from the file
    // alone.
    CConfigurationManager conf(file, &log);
    conf.WriteProfileStringW(L"Charts", L"LastSatellite", L"Sentinel-1A");
    conf.WriteProfileInt(L"Charts", L"YaxisSSO", 2);
    conf.WriteProfileDouble(L"Charts", L"FrequencyGHz", 0.1 + 0.2);
    conf.WriteProfileBool(L"Charts", L"ShowAverage", true);
  }
  // The child replaces itself with a fresh run of this binary, so it shares no memory with the
  // parent. If that fails it leaves at once with 127, without running the parent's remaining
  // tests.
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::setenv("CELDRA_TEST_SETTINGS_CHILD", file.c_str(), 1);
    ::execl("/proc/self/exe", "child", "--gtest_filter=SettingsChildProcess.ReadsWhatTheParentWrote",
            "--gtest_also_run_disabled_tests", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // An exit status exists only after a normal exit, not after death by a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the second process did not read the values back";
  CConfigurationManager after(file, &log);
  // A skipped test also exits with 0, so this value is the proof that the child really ran and
  // wrote.
  EXPECT_EQ(after.GetProfileStringW(L"Colormaps", L"FromChild"), L"hello");
  // The child's save kept the entries that it had only read.
  EXPECT_EQ(after.GetProfileStringW(L"Charts", L"LastSatellite"), L"Sentinel-1A");
}
