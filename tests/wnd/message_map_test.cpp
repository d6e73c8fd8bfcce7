// Message tables: rows in declared order, the base class's table after the class's own, default
// processing for what no row takes, and the arguments each kind of handler receives.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "wnd/cdialog.h"
#include "wnd/cwinapp.h"

namespace {

// Sends messages straight to dialogs that have no template and no window, and checks which
// handlers run and with what arguments. The handlers append their names to a shared list, so
// comparing that list shows both the choice of row and the order of calls. A message is looked up
// in the most derived table, then along the chain of base tables, and what is left goes to default
// processing or, for a command, to the application. No event loop is needed, as SendMessage
// returns after the handler has run.
const IconResource kIcon{nullptr, 0};

class RecordingDialog : public CDialog {
 public:
  RecordingDialog() : CDialog(static_cast<const DialogTemplate*>(nullptr)) {}
  std::vector<std::string> calls;
  UINT flags = 0;
  CPoint point;
  UINT key = 0, repeat = 0;
  // When false, OnKey keeps the key to itself, so a test can look at the arguments without a
  // default action following.
  bool forwardKeys = true;

 protected:
  void OnFirst() { calls.push_back("first"); }
  void OnSecond() { calls.push_back("second"); }
  void OnChange() { calls.push_back("change"); }
  void OnMouse(UINT keyFlags, CPoint position) {
    calls.push_back("mouse");
    flags = keyFlags;
    point = position;
  }
  void OnKey(UINT code, UINT count, UINT) {
    calls.push_back("key");
    key = code;
    repeat = count;
    // Default passes on the message being handled, so it needs no arguments. This is how Escape
    // and Enter still reach OnCancel and OnOK after the handler has seen them.
    if (forwardKeys) Default();
  }
  void OnSys(UINT, LPARAM) {
    calls.push_back("sys");
    Default();
  }
  HICON OnIcon() { return &kIcon; }
  // Logs without calling the base class, as does OnCancel, since there is no running dialog to
  // end.
  void OnOK() override { calls.push_back("ok"); }
  void OnCancel() override { calls.push_back("cancel"); }

  // Static, so that a derived class can name this very table as its base. Going through the
  // virtual GetMessageMap there would give the derived table again.
  static const MessageMap* GetThisMessageMap() {
    // Control 7 has two BN_CLICKED rows on purpose, of which the second must not run. Its
    // EN_CHANGE row shows that the notification code counts as well as the id.
    static const MessageMapEntry entries[] = {
        CommandEntry(BN_CLICKED, 7, &RecordingDialog::OnFirst),
        CommandEntry(BN_CLICKED, 7, &RecordingDialog::OnSecond),
        CommandEntry(EN_CHANGE, 7, &RecordingDialog::OnChange),
        CommandEntry(BN_CLICKED, 8, &RecordingDialog::OnSecond),
        MessageEntry(WM_LBUTTONDOWN, &RecordingDialog::OnMouse),
        MessageEntry(WM_KEYDOWN, &RecordingDialog::OnKey),
        MessageEntry(WM_SYSCOMMAND, &RecordingDialog::OnSys),
        MessageEntry(WM_QUERYDRAGICON, &RecordingDialog::OnIcon),
    };
    static const MessageMap map = {CDialog::GetThisMessageMap(), entries,
                                   static_cast<int>(std::size(entries))};
    return &map;
  }
  const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
};

class DerivedDialog : public RecordingDialog {
 protected:
  void OnDerived() { calls.push_back("derived"); }
  const MessageMap* GetMessageMap() const override {
    static const MessageMapEntry entries[] = {
        CommandEntry(BN_CLICKED, 7, &DerivedDialog::OnDerived),
    };
    static const MessageMap map = {RecordingDialog::GetThisMessageMap(), entries,
                                   static_cast<int>(std::size(entries))};
    return &map;
  }
};

using Calls = std::vector<std::string>;

LRESULT Command(CWnd& window, int id, UINT code) {
  // The id goes in the low word and the code in the high word: control 7 with EN_CHANGE gives
  // 0x03000007.
  return window.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<UINT>(id), code), 0);
}

TEST(MessageTable, FirstMatchingRowInDeclaredOrder) {
  RecordingDialog dialog;
  Command(dialog, 7, BN_CLICKED);
  Command(dialog, 7, EN_CHANGE);
  Command(dialog, 8, BN_CLICKED);
  Command(dialog, 9, BN_CLICKED);  // no row: default processing, which does nothing with it
  EXPECT_EQ(dialog.calls, (Calls{"first", "change", "second"}));
}

TEST(MessageTable, OwnRowsBeforeTheBaseClassRows) {
  DerivedDialog dialog;
  Command(dialog, 7, BN_CLICKED);
  Command(dialog, 8, BN_CLICKED);
  // DerivedDialog has no row for 8, so its base's row is used. IDOK and IDCANCEL are in neither
  // table and end in the virtual OnOK and OnCancel.
  Command(dialog, IDOK, BN_CLICKED);
  Command(dialog, IDCANCEL, BN_CLICKED);
  EXPECT_EQ(dialog.calls, (Calls{"derived", "second", "ok", "cancel"}));
}

TEST(MessageTable, HandlersGetTheirArgumentsUnpacked) {
  RecordingDialog dialog;
  dialog.forwardKeys = false;
  // The position is packed as 0x01A3FFFD; the low word FFFD must be read as signed to give -3
  // again, not 65533.
  dialog.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, MAKELPARAM(-3, 419));
  EXPECT_EQ(dialog.flags, MK_LBUTTON | MK_RBUTTON);
  EXPECT_EQ(dialog.point, (CPoint{-3, 419}));
  dialog.SendMessage(WM_KEYDOWN, VK_F4, 3);
  EXPECT_EQ(dialog.key, VK_F4);
  EXPECT_EQ(dialog.repeat, 3u);
  EXPECT_EQ(dialog.SendMessage(WM_QUERYDRAGICON), reinterpret_cast<LRESULT>(&kIcon));
}

TEST(MessageTable, DefaultProcessingOfKeysAndTheCloseCommand) {
  struct Case {
    UINT message;
    WPARAM wParam;
    Calls expected;
  };
  const Case cases[] = {
      {WM_KEYDOWN, VK_ESCAPE, {"key", "cancel"}},
      {WM_KEYDOWN, VK_RETURN, {"key", "ok"}},  // no default push button: IDOK
      {WM_KEYDOWN, 'A', {"key"}},
      {WM_SYSCOMMAND, SC_CLOSE, {"sys", "cancel"}},
      {WM_CLOSE, 0, {"cancel"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    RecordingDialog dialog;
    dialog.SendMessage(c.message, c.wParam, 1);
    EXPECT_EQ(dialog.calls, c.expected);
  }
}

TEST(MessageTable, CommandsNoDialogTakesReachTheApplication) {
  class TestApp : public CWinApp {
   public:
    int help = 0;
    void OnAppHelp() { ++help; }
    const MessageMap* GetMessageMap() const override {
      static const MessageMapEntry entries[] = {
          CommandEntry(BN_CLICKED, ID_HELP, &TestApp::OnAppHelp),
      };
      static const MessageMap map = {CWinApp::GetThisMessageMap(), entries,
                                     static_cast<int>(std::size(entries))};
      return &map;
    }
  };
  // The dialog is not told about the application; constructing it is enough for the command to
  // find it.
  TestApp app;
  RecordingDialog dialog;
  Command(dialog, ID_HELP, BN_CLICKED);
  // The dialog has a row for this one, so it must not reach the application as well.
  Command(dialog, 7, BN_CLICKED);
  EXPECT_EQ(app.help, 1);
  EXPECT_EQ(dialog.calls, (Calls{"first"}));
}

}  // namespace
