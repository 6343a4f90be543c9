/*
 * Runs script verbs against the application's MDI main window, its document windows, their
 * toolbars and an open dialog. Handlers look up their target anew on each call, act on it and
 * print a result line, and a failed lookup or action becomes a ScriptFailure. AddWindowVerbs
 * registers them in the verb table; the handlers for `command` and `pick` share one OpenPopup, so
 * a pick works only after a command that opened a popup. Handlers that produce a file pass
 * WriteReplacing a callback that writes to a temporary path. LoadActiveWindowMenu also serves
 * callers outside the verbs.
 */
#include "host/WindowVerbs.h"

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "host/OutputFile.h"
#include "host/ScriptRun.h"
#include "mfc/App.h"
#include "celdralib/MainFrame.h"
#include "mfc/Clipboard.h"
#include "mfc/DialogDriver.h"
#include "mfc/Document.h"
#include "mfc/Menu.h"
#include "mfc/Frame.h"
#include "mfc/Print.h"
#include "mfc/UiDriver.h"
#include "mfc/View.h"
#include "win/Gdi.h"
#include "win/Window.h"
#include "xtp/CommandBarUpdate.h"
#include "xtp/CommandBars.h"

namespace fs = std::filesystem;

namespace celdra {

namespace {

// The framework's print and print-preview commands.
constexpr UINT kFilePrint = 0xE107;
constexpr UINT kFilePrintPreview = 0xE109;

std::string Quoted(const CString& s) { return "\"" + s.ToUtf8() + "\""; }

// Throws unless the main window is an MDI frame with a live window handle, so callers can use the
// result without a null check.
CMDIFrameWnd* MainFrame() {
  auto* frame = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
  if (!frame || !frame->GetSafeHwnd()) throw ScriptFailure("there is no main window with document windows");
  return frame;
}

// Builds the tail of an error message: two windows give open: "A", "B", and no window gives "none
// is open".
std::string OpenTitles(CMDIFrameWnd* main) {
  std::string list;
  for (CMDIChildWnd* child : main->GetChildFrames())
    list += (list.empty() ? "" : ", ") + Quoted(child->GetWindowTextString());
  return list.empty() ? "none is open" : "open: " + list;
}

// Never returns null. Handlers call it before doing any work, so a script without a document
// window fails before a file is touched.
CMDIChildWnd* ActiveChild() {
  CMDIChildWnd* child = MainFrame()->MDIGetActive();
  if (!child) throw ScriptFailure("no document window is open");
  return child;
}

// The drop-down control of that id on the frame's toolbars, or null.
CXTPControlPopup* FindPopupControl(CFrameWnd* frame, UINT id) {
  CXTPCommandBars* bars = CXTPCommandBars::FromSite(frame);
  if (!bars) return nullptr;
  for (int i = 0; i < bars->GetCount(); ++i) {
    CXTPToolBar* bar = bars->GetAt(i);
    auto* popup = DYNAMIC_DOWNCAST(CXTPControlPopup, bar->GetControls()->FindControl(static_cast<int>(id)));
    // A toolbar may hold a control of this id that is not a popup, or a popup without a command
    // bar; both are passed over and the next toolbar is tried. Callers therefore use
    // GetCommandBar() on the result without checking it.
    if (popup && popup->GetCommandBar()) {
      XTPUpdateCommandBar(bar, frame);  // its enabled state, as the kit keeps it when idle
      return popup;
    }
  }
  return nullptr;
}

// Removes the mnemonic marks of a caption: "&File" becomes "File" and "A&&B" becomes "A&B",
// because the character after an ampersand is copied without being examined. An ampersand at the
// very end has nothing to mark and is kept.
CString Plain(const CString& caption) {
  CString out;
  std::wstring s = caption.GetString();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == L'&' && i + 1 < s.size()) ++i;
    out += s[i];
  }
  return out;
}

// Hidden entries are left out, which matches OnPick: it refuses them too, so the list shows just
// what a script can pick.
std::string Entries(CXTPCommandBar* bar) {
  std::string list;
  for (int i = 0; i < bar->GetControlCount(); ++i) {
    CXTPControl* c = bar->GetControl(i);
    if (c->IsVisible()) list += (list.empty() ? "" : ", ") + Quoted(Plain(c->GetCaption()));
  }
  return list.empty() ? "no entries" : list;
}

// The popup that `command` opened: found again by frame and control id when picked, so a
// window closed in between is noticed rather than touched.
struct OpenPopup {
  // Null means that no popup is open; OnPick tests this field before anything else.
  HWND frame = nullptr;
  UINT id = 0;
};

// Looks for a popup control on the active child window's toolbars. Without a main frame, an active
// child or such a control, the id runs as an ordinary command, so this handler does not use
// MainFrame(), which would throw.
void OnCommand(ScriptRun& run, const VerbArgs& a, OpenPopup& open) {
  UINT id = a.Id(0);
  // Cleared before anything can fail, so that a command that throws or opens no popup does not
  // leave an earlier popup available to `pick`.
  open = {};
  auto* main = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
  CMDIChildWnd* child = main ? main->MDIGetActive() : nullptr;
  CXTPControlPopup* control = child ? FindPopupControl(child, id) : nullptr;
  if (!control) {
    run.Host().Command(id);
    return;
  }
  // FindPopupControl has just refreshed the toolbar, so this reads the current state and not one
  // left from an earlier update.
  if (!control->GetEnabled()) throw ScriptFailure("Command " + std::to_string(id) + " is disabled");
  CXTPCommandBar* popup = control->GetCommandBar();
  popup->CalcDynamicSize();
  // Brings the entries up to date before they are listed. OnPick tests an entry's enabled state
  // without making this call on the popup itself.
  XTPUpdateCommandBar(popup, child);
  open = {child->GetSafeHwnd(), id};
  run.Out() << "popup " << id << " opened: " << Entries(popup) << "\n";
}

void OnPick(ScriptRun& run, const VerbArgs& a, OpenPopup& open) {
  // The record is copied and then cleared, so one pick uses it up even when it fails below. A
  // second pick needs another `command` first.
  OpenPopup was = open;
  open = {};  // a click closes the popup
  if (!was.frame) throw ScriptFailure("no popup is open; a command on a drop-down control opens one");
  CMDIChildWnd* child = ActiveChild();
  // The remembered handle is only compared with the active window's, so it does no harm if that
  // window has since been destroyed.
  if (child->GetSafeHwnd() != was.frame) throw ScriptFailure("the window whose popup was opened is no longer active");
  CXTPControlPopup* control = FindPopupControl(child, was.id);
  // The toolbars are searched again because they may have changed since the popup was opened.
  if (!control) throw ScriptFailure("the popup of control " + std::to_string(was.id) + " is gone");
  CXTPCommandBar* popup = control->GetCommandBar();
  CString wanted(Utf8ToWide(a.Text(0)).c_str());
  for (int i = 0; i < popup->GetControlCount(); ++i) {
    CXTPControl* c = popup->GetControl(i);
    // The script may write the caption with or without its mnemonic: "Copy" and "&Copy" both match
    // an entry captioned "&Copy". The first visible match is taken, and a disabled one is an error
    // instead of a reason to search on.
    if (!c->IsVisible() || (Plain(c->GetCaption()) != wanted && c->GetCaption() != wanted)) continue;
    if (!c->GetEnabled()) throw ScriptFailure("the entry " + Quoted(wanted) + " is disabled");
    // Written before the command runs, so that output from the command itself follows this line.
    run.Out() << "pick " << Quoted(wanted) << ": command " << c->GetID() << "\n";
    run.Host().Command(static_cast<UINT>(c->GetID()));
    return;
  }
  throw ScriptFailure("the popup has no entry " + Quoted(wanted) + "; it shows " + Entries(popup));
}

void OnWindow(ScriptRun& run, const VerbArgs& a) {
  CMDIFrameWnd* main = MainFrame();
  CString title(Utf8ToWide(a.Text(0)).c_str());
  for (CMDIChildWnd* child : main->GetChildFrames()) {
    // The title must match exactly, including case. If several windows share it, the first in the
    // frame's list is activated.
    if (child->GetWindowTextString() != title) continue;
    child->MDIActivate();
    // Activation is checked by asking the frame again, since later verbs act on whichever child it
    // reports as active.
    if (main->MDIGetActive() != child) throw ScriptFailure("the window " + Quoted(title) + " could not be activated");
    run.Out() << "window " << Quoted(title) << " active\n";
    return;
  }
  throw ScriptFailure("no window is titled " + Quoted(title) + "; " + OpenTitles(main));
}

void OnSaveClipboard(ScriptRun& run, const VerbArgs& a) {
  // The clipboard keeps ownership of the bitmap, so the handle is not deleted here.
  auto bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
  if (!bitmap) throw ScriptFailure("the clipboard holds no picture");
  BITMAP info;
  // Besides giving the size for the result line, this rejects a handle that is not a readable
  // bitmap before any file is written.
  if (GetObjectW(bitmap, sizeof info, &info) == 0) throw ScriptFailure("the clipboard's picture cannot be read");
  if (std::string problem = OutputPathProblem(a.Text(0), ".png", "save-clipboard"); !problem.empty())
    throw ScriptFailure(problem);
  std::string error;
  if (!WriteReplacing(
          a.Text(0), [&](const std::string& temp) { return SaveBitmapAsPng(bitmap, temp.c_str()); }, error))
    throw ScriptFailure(error);
  run.Out() << "clipboard: " << info.bmWidth << " x " << info.bmHeight << " picture written to " << a.Text(0) << "\n";
}

// Answers the print dialog with the file; everything else goes to the script's own driver.
class PrintAnswer : public CUiDriver {
public:
  // The outer driver is borrowed, not owned, and may be null. In that case other dialogs are
  // cancelled and message boxes get the framework's default answer.
  PrintAnswer(CUiDriver* outer, CString path) : m_outer(outer), m_path(std::move(path)) {}
  bool Asked() const { return m_asked; }
  const CString& Error() const { return m_error; }

  INT_PTR RunModal(CWnd* dialog) override {
    auto* print = dynamic_cast<CPrintDialog*>(dialog);
    // Only the first print dialog is answered with the file. A second one goes to the outer driver
    // like any other dialog, so one `print` cannot write the same path twice.
    if (!print || m_asked) return m_outer ? m_outer->RunModal(dialog) : IDCANCEL;
    m_asked = true;
    print->DoDriverVerb(L"file", m_path, m_error);
    // An error, or a dialog that is still open after the verb, counts as a cancel. The caller then
    // sees no accepted dialog, and OnPrint reports the text kept in m_error.
    if (!m_error.IsEmpty() || !print->IsModalEnded()) return IDCANCEL;
    return print->GetModalResult();
  }
  int MessageBox(const CString& text, UINT type) override {
    return m_outer ? m_outer->MessageBox(text, type) : AfxDefaultMessageBoxAnswer(type);
  }

private:
  CUiDriver* m_outer;
  CString m_path;
  bool m_asked = false;
  CString m_error;
};

void OnPrint(ScriptRun& run, const VerbArgs& a) {
  // Called for its check alone: it throws when there is no document window to print.
  ActiveChild();
  const std::string& path = a.Text(0);
  if (std::string problem = OutputPathProblem(path, ".pdf", "the printer"); !problem.empty())
    throw ScriptFailure("print " + path + ": " + problem);
  // The callback explains its own failures in `failure`, while WriteReplacing fills `error`. The
  // first is more specific and is preferred when both could apply.
  std::string failure, error;
  bool written = WriteReplacing(
      path,
      [&](const std::string& temp) {
        // The driver in force is read before the scope below replaces it, so that PrintAnswer
        // forwards to the script's driver and not to itself.
        PrintAnswer answer(AfxGetUiDriver(), CString(Utf8ToWide(temp).c_str()));
        {
          // Ends with the inner block, so the previous driver is back before the outcome is
          // examined and before `answer` is destroyed.
          CUiDriverScope scope(answer);
          run.Host().Command(kFilePrint);
        }
        std::error_code ec;
        // Tested from cause to effect: no dialog at all, then an error from the dialog, then the
        // file. file_size sets ec for a missing file and returns a huge value, not 0, so the size
        // and ec are both tested, with the size call first.
        if (!answer.Asked()) failure = "the print command showed no print dialog";
        else if (!answer.Error().IsEmpty()) failure = "print " + path + ": " + answer.Error().ToUtf8();
        else if (fs::file_size(temp, ec) == 0 || ec) failure = "the print wrote no file " + path;
        return failure.empty();
      },
      error);
  if (!written) throw ScriptFailure(failure.empty() ? error : failure);
  run.Out() << "print: " << path << " written\n";
}

void OnPreview(ScriptRun& run, const VerbArgs& a) {
  CMDIChildWnd* child = ActiveChild();
  run.Host().Command(kFilePrintPreview);
  // The open preview is recognised by its class as the child's active view; any other view gives
  // null here.
  auto* preview = DYNAMIC_DOWNCAST(CPreviewView, child->GetActiveView());
  if (!preview) throw ScriptFailure("the print preview did not open");
  std::error_code ec;
  fs::create_directories(a.Text(0), ec);
  // A failure is kept as text instead of thrown, because the preview is open by now and must still
  // be closed below. With a text present the page loop does not start.
  std::string error = ec ? "cannot create " + a.Text(0) + ": " + ec.message() : std::string();
  int pages = preview->GetPageCount();
  // Stops at the first page that cannot be written, since WriteReplacing reports through `error`.
  // Page index 0 becomes page-1.png.
  for (int i = 0; i < pages && error.empty(); ++i) {
    HBITMAP page = preview->GetPageBitmap(i);
    WriteReplacing(
        fs::path(a.Text(0)) / ("page-" + std::to_string(i + 1) + ".png"),
        [page](const std::string& temp) { return SaveBitmapAsPng(page, temp.c_str()); }, error);
  }
  // Comes before the throw so that a failed export does not leave the window in preview mode.
  preview->ClosePreview();
  if (!error.empty()) throw ScriptFailure("the preview pages could not be written into " + a.Text(0) + ": " + error);
  run.Out() << "preview: " << pages << (pages == 1 ? " page" : " pages") << " written to " << a.Text(0) << "\n";
}

// Paints `hwnd`'s picture and those of its visible children, at their places in `root`'s
// client area.
void PaintTree(cairo_t* cr, HWND root, HWND hwnd) {
  // A child is drawn before the recursion into it, so its own children appear on top of it.
  // Skipping a hidden child skips everything inside it as well.
  for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    // Its own visibility: the main window of a headless run is never shown.
    if (!(GetWindowLongPtrW(c, GWL_STYLE) & WS_VISIBLE)) continue;
    // Forces the window to paint at once, so that the surface fetched below holds its current
    // content.
    RedrawWindow(c, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT r;
    GetWindowRect(c, &r);
    POINT at{r.left, r.top};
    // Turns the window's screen corner into root client coordinates: a corner at (130, 80) with
    // the root's client origin at (100, 50) gives (30, 30).
    ScreenToClient(root, &at);
    RECT client;
    GetClientRect(c, &client);
    // A window without a surface or with an empty client area draws nothing, but its children are
    // still visited.
    if (cairo_surface_t* picture = GetWindowSurface(c); picture && client.right > 0 && client.bottom > 0) {
      // A cairo clip can only shrink, so the save and restore pair is needed to lift this child's
      // clip before the next one is drawn.
      cairo_save(cr);
      cairo_rectangle(cr, at.x, at.y, client.right, client.bottom);
      cairo_clip(cr);
      cairo_set_source_surface(cr, picture, at.x, at.y);
      cairo_paint(cr);
      cairo_restore(cr);
    }
    PaintTree(cr, root, c);
  }
}

void OnScreenshot(ScriptRun& run, const VerbArgs& a) {
  CMDIChildWnd* child = ActiveChild();
  if (std::string problem = OutputPathProblem(a.Text(0), ".png", "screenshot"); !problem.empty())
    throw ScriptFailure(problem);
  CRect client;
  child->GetClientRect(&client);
  // Checked before the surface is created, since its size comes straight from these two numbers.
  if (client.Width() <= 0 || client.Height() <= 0) throw ScriptFailure("the active window has no area to paint");
  // Owned by smart pointers so that the surface and the context are released on the throwing path
  // too.
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, client.Width(), client.Height()), &cairo_surface_destroy);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), &cairo_destroy);
  // A new ARGB surface is transparent, so it is filled first; parts that no window covers keep
  // this grey.
  cairo_set_source_rgb(cr.get(), 0.94, 0.94, 0.94);
  cairo_paint(cr.get());
  if (CXTPCommandBars* bars = CXTPCommandBars::FromSite(child)) {
    int top = 0;
    // Stacks one band for each docked row, as tall as its tallest visible toolbar, with the last
    // pixel row as a dividing line. Heights 26 and 30 give a fill at y 0 to 24 and a line at 25,
    // then a fill at 26 to 54 and a line at 55.
    for (int row = 0; row < bars->GetDockRowCount(xtpBarTop); ++row) {
      int height = 0;
      for (CXTPToolBar* bar : bars->GetDockRow(xtpBarTop, row))
        if (bar->IsVisible()) height = std::max(height, bar->GetRowHeight());
      // A row whose toolbars are all hidden takes no space, so the next band starts at the same
      // height.
      if (height <= 0) continue;
      cairo_set_source_rgb(cr.get(), 0.86, 0.86, 0.86);
      cairo_rectangle(cr.get(), 0, top, client.Width(), height - 1);
      cairo_fill(cr.get());
      cairo_set_source_rgb(cr.get(), 0.6, 0.6, 0.6);
      cairo_rectangle(cr.get(), 0, top + height - 1, client.Width(), 1);
      cairo_fill(cr.get());
      top += height;
    }
  }
  // Runs after the bands, so a child window that overlaps one is drawn over it.
  PaintTree(cr.get(), child->GetSafeHwnd(), child->GetSafeHwnd());
  cairo_surface_flush(surface.get());
  std::string error;
  if (!WriteReplacing(
          a.Text(0),
          [&](const std::string& temp) {
            return cairo_surface_write_to_png(surface.get(), temp.c_str()) == CAIRO_STATUS_SUCCESS;
          },
          error))
    throw ScriptFailure(error);
  run.Out() << "screenshot: " << client.Width() << " x " << client.Height() << " written to " << a.Text(0) << "\n";
}

// Walks submenus depth first and carries the captions down as a path, such as "File > Export >
// Picture". A submenu itself gets no line, only the commands inside it.
void PrintMenuCommands(ScriptRun& run, const CMenu& menu, const std::string& path) {
  for (const CMenu::Item& item : menu.Items()) {
    if (item.flags & MF_SEPARATOR) continue;
    // "&Save\tCtrl+S" becomes "Save (Ctrl+S)": the mnemonic goes first, then the text is split at
    // the tab.
    std::string caption = Plain(item.text).ToUtf8();
    if (auto tab = caption.find('\t'); tab != std::string::npos)  // the shortcut, shown apart
      caption = caption.substr(0, tab) + " (" + caption.substr(tab + 1) + ")";
    std::string here = (path.empty() ? "" : path + " > ") + caption;
    if (item.popup) {
      PrintMenuCommands(run, *item.popup, here);
      continue;
    }
    // An empty optional means that the state is not known, and the line then ends without
    // "enabled" or "disabled".
    std::optional<bool> enabled = run.Host().CommandEnabled(item.id);
    run.Out() << "    " << item.id << "  " << here << (!enabled ? "" : *enabled ? "  enabled" : "  disabled") << "\n";
  }
}

// The toolbar and menu commands of the active document window, or of the main window.
void OnCommands(ScriptRun& run, const VerbArgs&) {
  CMDIFrameWnd* main = MainFrame();
  CMDIChildWnd* child = main->MDIGetActive();
  // The cast gives both branches a common type, since the child and main frame classes differ.
  // Everything below treats the two alike.
  CFrameWnd* frame = child ? static_cast<CFrameWnd*>(child) : main;
  run.Out() << "commands of the "
            << (child ? "window " + Quoted(child->GetWindowTextString()) : std::string("main window")) << ":\n";
  if (CXTPCommandBars* bars = CXTPCommandBars::FromSite(frame)) {
    for (int i = 0; i < bars->GetCount(); ++i) {
      CXTPToolBar* bar = bars->GetAt(i);
      if (!bar) continue;
      XTPUpdateCommandBar(bar, frame);
      run.Out() << "  toolbar " << Quoted(bar->GetTitle()) << ":\n";
      for (int c = 0; c < bar->GetControlCount(); ++c) {
        CXTPControl* control = bar->GetControl(c);
        if (!control || !control->IsVisible()) continue;
        run.Out() << "    " << control->GetID() << "  " << Quoted(Plain(control->GetCaption()))
                  << (control->GetEnabled() ? "  enabled" : "  disabled");
        // The popup's entries are refreshed before listing, in the same order as in OnCommand, and
        // the closing hint tells the script author how to reach them.
        if (auto* popup = DYNAMIC_DOWNCAST(CXTPControlPopup, control); popup && popup->GetCommandBar()) {
          CXTPCommandBar* entries = popup->GetCommandBar();
          entries->CalcDynamicSize();
          XTPUpdateCommandBar(entries, frame);
          run.Out() << "  popup: " << Entries(entries) << " (command " << control->GetID() << ", then pick)";
        }
        run.Out() << "\n";
      }
    }
  }
  CMenu menu;
  UINT id = 0;
  std::string title;
  // The document template's menu takes precedence, and the main menu is the fallback. If the frame
  // is not a CMainFrameBase either, no menu part is printed.
  if (LoadActiveWindowMenu(menu, id, title)) {
    run.Out() << "  menu " << id << ":\n";
    PrintMenuCommands(run, menu, "");
  } else if (auto* celdraMain = dynamic_cast<CMainFrameBase*>(main)) {
    run.Out() << "  main menu:\n";
    PrintMenuCommands(run, celdraMain->GetMainMenu(), "");
  }
}

void OnControls(ScriptRun& run, const VerbArgs&) {
  CWnd* dialog = run.Dialog();
  if (!dialog) throw ScriptFailure("controls lists the open dialog's controls, and no dialog is open");
  CDialogActions open(dialog);
  std::vector<CString> lines = open.DescribeControls();
  run.Out() << "controls of " << Quoted(dialog->GetWindowTextString()) << " (" << lines.size() << "):\n";
  for (const CString& line : lines) run.Out() << "  " << line.ToUtf8() << "\n";
}

// The display text of a combo on the active window's toolbars: what its edit field shows.
void OnExpectCombo(ScriptRun& run, const VerbArgs& a) {
  CMDIChildWnd* child = ActiveChild();
  UINT id = a.Id(0);
  // Stays null until a toolbar holds a control of this id that really is a combo; a control of
  // another type does not end the search.
  CXTPControlComboBox* combo = nullptr;
  if (CXTPCommandBars* bars = CXTPCommandBars::FromSite(child))
    for (int i = 0; i < bars->GetCount() && !combo; ++i)
      combo = DYNAMIC_DOWNCAST(CXTPControlComboBox, bars->GetAt(i)->GetControls()->FindControl(static_cast<int>(id)));
  if (!combo)
    throw ScriptFailure("the window " + Quoted(child->GetWindowTextString()) + " has no toolbar combo " +
                        std::to_string(id));
  // Compared exactly, so case and blanks count. The error shows both texts.
  CString shown = combo->GetDisplayText();
  CString wanted(Utf8ToWide(a.Text(1)).c_str());
  if (shown != wanted)
    throw ScriptFailure("the combo " + std::to_string(id) + " shows " + Quoted(shown) + ", not " + Quoted(wanted));
  run.Out() << "combo " << id << " shows " << Quoted(shown) << "\n";
}

}  // namespace

bool LoadActiveWindowMenu(CMenu& menu, UINT& id, std::string& title) {
  // Reports a missing window by returning false, where MainFrame() would throw, so it can be
  // called when nothing is open.
  auto* main = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
  // Each pointer is null when the one before it is, which lets the single test below cover the
  // whole chain.
  CMDIChildWnd* child = main && main->GetSafeHwnd() ? main->MDIGetActive() : nullptr;
  CDocument* doc = child ? child->GetActiveDocument() : nullptr;
  CDocTemplate* templ = doc ? doc->GetDocTemplate() : nullptr;
  // The menu is loaded last, only when there is a resource id. The id and title are set after it
  // succeeds, so on false they keep the caller's values.
  if (!templ || !templ->m_nIDResource || !menu.LoadMenu(nullptr, templ->m_nIDResource)) return false;
  id = templ->m_nIDResource;
  title = child->GetWindowTextString().ToUtf8();
  return true;
}

void AddWindowVerbs(VerbTable& table) {
  // Both lambdas hold this pointer, so the record lives as long as either verb does, and another
  // table gets a record of its own.
  auto open = std::make_shared<OpenPopup>();
  table.Add({"command", {{"ID", ArgKind::Id}}, false, [open](ScriptRun& run, const VerbArgs& a) {
               OnCommand(run, a, *open);
             }});
  table.Add(
      {"pick", {{"TEXT", ArgKind::Text}}, false, [open](ScriptRun& run, const VerbArgs& a) { OnPick(run, a, *open); }});
  table.Add({"window", {{"TITLE", ArgKind::Text}}, false, OnWindow});
  table.Add({"expect-combo", {{"ID", ArgKind::Id}, {"TEXT", ArgKind::Text}}, false, OnExpectCombo});
  table.Add({"save-clipboard", {{"PATH", ArgKind::Text}}, false, OnSaveClipboard});
  table.Add({"print", {{"PATH", ArgKind::Text}}, false, OnPrint});
  table.Add({"preview", {{"DIR", ArgKind::Text}}, false, OnPreview});
  table.Add({"screenshot", {{"PATH", ArgKind::Text}}, false, OnScreenshot});
  table.Add({"commands", {}, false, OnCommands});
  // Lists the open dialog without closing it, like expect-message.
  table.Add({"controls", {}, true, OnControls});
}

}  // namespace celdra
