#pragma once
// Files written whole or not at all. The content goes to a temporary beside the destination and
// is renamed into place once every write, the flush and the close succeeded; any failure removes
// the temporary, so a file already under the name stays as it was and no short file is left.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "mfc/String.h"

// A temporary beside its destination. Write through Stream() (or let another writer write the
// path TempPath()), then Commit(); destroyed without a commit, the temporary is removed.
class CReplacingFile {
public:
  // bOpenStream false: only the temporary's name is reserved (another writer opens it by path).
  CReplacingFile(const std::string& utf8Path, bool bOpenStream);
  ~CReplacingFile();
  CReplacingFile(const CReplacingFile&) = delete;
  CReplacingFile& operator=(const CReplacingFile&) = delete;

  // False when no temporary could be made beside the destination.
  bool IsOpen() const { return !m_temp.empty(); }
  const std::string& TempPath() const { return m_temp; }
  std::FILE* Stream() const { return m_stream; }
  // Every byte or false; after a false the file can only be abandoned.
  bool Write(std::string_view bytes);
  // Flush and close the stream (when there is one), then rename onto the destination. False,
  // with the temporary removed and the destination untouched, when any step failed.
  bool Commit();
  // Why the last step failed ("" when none did).
  const std::string& Error() const { return m_error; }

private:
  void Fail(const char* step, int err);
  std::string m_path;
  std::string m_temp;
  std::FILE* m_stream = nullptr;
  bool m_failed = false;
  std::string m_error;
};

class CFileTools {
public:
  // A text file being written; its text reaches the destination only through Close.
  class CTextFile {
  public:
    explicit CTextFile(std::unique_ptr<CReplacingFile> file) : m_file(std::move(file)) {}
    // UTF-8 bytes as they stand.
    bool Write(std::string_view utf8) { return m_file->Write(utf8); }
    bool Write(const CString& text) { return m_file->Write(text.ToUtf8()); }
    // Puts the file in place; false (nothing in place) when a write, the close or the rename
    // failed. Deleting an unclosed file abandons it.
    bool Close() { return m_file->Commit(); }
    const std::string& Error() const { return m_file->Error(); }

  private:
    std::unique_ptr<CReplacingFile> m_file;
  };

  // None when the file cannot be created (errno tells why). bText: the text mode of the host's
  // platform; on this one text and binary are the same bytes.
  static std::unique_ptr<CTextFile> OpenForWrite(const CString& path, bool bText);
};
