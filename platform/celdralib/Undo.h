#pragma once
// The host's undo manager. An undoable command (CCmdUndo) holds items (IUndoItem), each able to
// undo and redo one change; the command manager executes a command, keeps it, and undoes and
// redoes the commands in order. Ownership: a command owns the items added to it, the manager
// owns the commands it executed (also one whose execution raised: it is freed then).
#include <memory>
#include <vector>

#include "mfc/String.h"

class IUndoItem {
public:
  virtual ~IUndoItem() = default;
  virtual void undo() {}
  virtual void redo() {}
};

class ICmd {
public:
  virtual ~ICmd() = default;
  virtual void execute() = 0;
  virtual void undo() = 0;
  virtual void redo() = 0;
  virtual bool empty() const = 0;
};

class CCmdUndo : public ICmd {
public:
  // The target and the description are the host's (a window to refresh, the menu text); both may
  // be null.
  CCmdUndo(void* target, LPCTSTR description);
  ~CCmdUndo() override;
  CCmdUndo(const CCmdUndo&) = delete;
  CCmdUndo& operator=(const CCmdUndo&) = delete;

  // Runs each item's redo, in the order added, then the post items.
  void execute() override;
  // Each item's undo, last added first; then the post items.
  void undo() override;
  void redo() override;
  bool empty() const override { return m_items.empty() && m_post.empty(); }
  // Takes ownership of the item (null is ignored).
  virtual void Add(IUndoItem* item);
  // An item that runs after the others in every direction (a refresh, say).
  virtual void AddPost(IUndoItem* item);
  // Tells the target that the command ran; the stand-in host has nothing to redraw.
  virtual void Refresh() {}

  void* GetTarget() const { return m_target; }
  const CString& GetDescription() const { return m_description; }

private:
  void RunPost(bool undoing);
  void* m_target;
  CString m_description;
  std::vector<std::unique_ptr<IUndoItem>> m_items;
  std::vector<std::unique_ptr<IUndoItem>> m_post;
};

class CCmdManager {
public:
  static CCmdManager& instance();

  // Takes ownership of the command, runs it and keeps it for undo (the redo list is dropped).
  // An empty command is freed without being kept; one whose execution raises is freed and the
  // exception goes on to the caller.
  void execute(ICmd* command);
  bool canUndo() const { return !m_undo.empty(); }
  bool canRedo() const { return !m_redo.empty(); }
  // Nothing to do: false.
  bool undo();
  bool redo();
  // Frees every kept command (a scenario closes, a test starts afresh).
  void reset();
  size_t undoCount() const { return m_undo.size(); }
  size_t redoCount() const { return m_redo.size(); }

private:
  CCmdManager() = default;
  std::vector<std::unique_ptr<ICmd>> m_undo;
  std::vector<std::unique_ptr<ICmd>> m_redo;
};
