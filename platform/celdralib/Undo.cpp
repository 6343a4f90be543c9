/*
 * Runs commands and keeps them on two stacks, moving a command between them as it is undone and
 * redone. After A and B and one undo, the undo stack holds A and the redo stack B; executing C
 * then leaves A and C, with nothing to redo.
 */
#include "celdralib/Undo.h"

CCmdUndo::CCmdUndo(void* target, LPCTSTR description)
    : m_target(target), m_description(description ? description : L"") {}

CCmdUndo::~CCmdUndo() = default;

void CCmdUndo::Add(IUndoItem* item) {
  if (item) m_items.emplace_back(item);
}

void CCmdUndo::AddPost(IUndoItem* item) {
  if (item) m_post.emplace_back(item);
}

void CCmdUndo::RunPost(bool undoing) {
  // Post items keep the order they were added in for both directions, unlike the main items.
  for (auto& item : m_post) undoing ? item->undo() : item->redo();
  Refresh();
}

void CCmdUndo::execute() { redo(); }

void CCmdUndo::undo() {
  for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) (*it)->undo();
  RunPost(true);
}

void CCmdUndo::redo() {
  for (auto& item : m_items) item->redo();
  RunPost(false);
}

CCmdManager& CCmdManager::instance() {
  static CCmdManager manager;
  return manager;
}

void CCmdManager::execute(ICmd* command) {
  std::unique_ptr<ICmd> owned(command);
  if (!owned || owned->empty()) return;
  owned->execute();
  // Reached only when execute did not raise, so a failed command leaves both stacks as they were.
  m_undo.push_back(std::move(owned));
  m_redo.clear();
}

bool CCmdManager::undo() {
  if (m_undo.empty()) return false;
  // Moved over only once it ran: a command whose undo raises stays where it was.
  m_undo.back()->undo();
  m_redo.push_back(std::move(m_undo.back()));
  m_undo.pop_back();
  return true;
}

bool CCmdManager::redo() {
  if (m_redo.empty()) return false;
  m_redo.back()->redo();
  m_undo.push_back(std::move(m_redo.back()));
  m_redo.pop_back();
  return true;
}

void CCmdManager::reset() {
  m_undo.clear();
  m_redo.clear();
}
