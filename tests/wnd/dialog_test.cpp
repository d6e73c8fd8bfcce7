// A dialog built from a template, run modally and driven through its real widgets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "wnd/cdc.h"
#include "wnd/cdialog.h"
#include "tests/support/wnd_testing.h"
#include "res/dialog_template.h"

namespace {

using wndtest::Button;
using wndtest::Key;
using wndtest::TextOf;

// Runs a small dialog modally and compares what its handlers logged with the input that was sent.
// TestDialog's handlers write counts, clicks and mouse records into public members, and the test's
// script, running inside the modal loop, reads them. Paints come from the event loop, so a script
// calls ProcessEvents between asking for a paint and checking it, and takes a starting count where
// earlier events may already have counted. For the nested case the handler of kBack opens a second
// TestDialog on the inner template, and a posted task acts as the script of that one.
constexpr COLORREF kBlack = RGB(0, 0, 0);
// kOk is an id of its own, not IDOK: its click goes to OnOkButton, which only records it, so Enter
// can be tested without ending the dialog.
constexpr int kOk = 1001, kReset = 1005, kList = 1008, kEdit = 1021, kBack = 1034;

const char* const kItems[] = {"0.25 cm", "0.5 cm", "1 cm", "2 cm"};
// Positions and sizes are in dialog units. The tests expect pixels at 1.5 per unit across and
// 1.625 down, halves rounded up, so the client width of 350 becomes 525. The first entry is also
// the first tab stop. Moving a control here can put it under the fixed pixel positions the mouse
// and paint tests use as free surface, such as (60, 300) and (40, 200).
const ControlTemplate kControls[] = {
    {ControlKind::DefPushButton, kOk, "OK", 189, 3, 30, 13, true, 0},
    {ControlKind::PushButton, kReset, "Reset", 104, 247, 138, 10, true, 0},
    {ControlKind::DropDownList, kList, "", 234, 3, 48, 78, true, 0},
    {ControlKind::StaticText, -1, "  label  ", 6, 17, 100, 8, false, 0},
    {ControlKind::EditBox, kEdit, "", 6, 3, 173, 13, true, 0},
    {ControlKind::PushButton, kBack, "<", 179, 3, 10, 13, true, 0},
};
// The 4 is the length of kItems and has to follow it when items are added or removed.
const ListItems kLists[] = {{kList, kItems, 4}};
const DialogTemplate kTemplate = {900, "", 350, 258, true, kControls,
                                  static_cast<int>(std::size(kControls)), kLists,
                                  static_cast<int>(std::size(kLists))};

// The inner dialog's button does carry IDOK, which TestDialog's message map doesn't list, so the
// click falls through to CDialog and ends the dialog.
const ControlTemplate kInnerControls[] = {
    {ControlKind::DefPushButton, IDOK, "OK", 20, 20, 50, 14, true, 0},
};
const DialogTemplate kInnerTemplate = {901, "Inner", 100, 60, false, kInnerControls, 1, nullptr,
                                       0};

// A 3 x 3 cursor picture in a 32 x 32 image, hotspot at the top left.
std::vector<std::uint32_t> CursorPixels() {
  std::vector<std::uint32_t> argb(32 * 32, 0);
  // Row 15, column 15, that is index 15 * 32 + 15 = 495. The scale test looks for this pixel and
  // for the transparent one just below it.
  argb[15 * 32 + 15] = 0xFF000000;
  argb[0] = 0xFF000000;
  return argb;
}
const std::vector<std::uint32_t> kCursorPixels = CursorPixels();
// Holds a bare pointer into kCursorPixels, so the vector has to be defined first, live as long and
// never be resized.
const CursorResource kCursor{{32, 32, kCursorPixels.data()}, 0, 0};

// One mouse message as a handler got it; flags are the MK_ bits of the buttons held after the
// event, so a button's press includes its own bit and its release does not.
struct MouseRecord {
  UINT message;
  UINT flags;
  CPoint point;
};

// The dialog under test. Its members start with the values the exchange loads into the controls
// when the dialog opens, and the counters and lists grow until a test clears them. With the inner
// template it has neither kEdit nor kList, so DoDataExchange then names ids that have no control.
class TestDialog : public CDialog {
 public:
  explicit TestDialog(const DialogTemplate* t = &kTemplate, CWnd* parent = nullptr)
      : CDialog(t, parent) {}
  // Gives back the context of the last paint while the window base class still exists; the pointer
  // is null when the dialog never painted.
  ~TestDialog() override { ReleaseDC(m_pDC); }

  // Replaced at each paint, so tests read it afresh from the dialog and keep no copy across
  // ProcessEvents.
  CDC* m_pDC = nullptr;
  CEdit m_edit;
  // Zero-based index into kItems: 2 selects "1 cm".
  int m_index = 2;
  CString m_text = "F(x)=";
  int changes = 0;
  int paints = 0;
  COLORREF seenAtPaint = 0;
  std::vector<int> clicks;
  std::vector<MouseRecord> mouse;
  bool openInner = false;
  // Has to be set before kBack is clicked with openInner on, since OnBackButton posts it as it
  // stands.
  std::function<void()> whileInnerRuns;

  using CDialog::UpdateData;

 protected:
  // Runs in both directions, members to controls for UpdateData(FALSE) and back for
  // UpdateData(TRUE). DDX_Control attaches m_edit to the edit box, which the tests rely on once
  // the dialog is open.
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, kEdit, m_edit);
    DDX_CBIndex(dx, kList, m_index);
    DDX_Text(dx, kEdit, m_text);
  }
  // Swaps the kept context for a new one and reads a pixel before anything is drawn, so
  // seenAtPaint tells whether the background was erased ahead of the handler.
  void OnPaint() {
    CPaintDC paint(this);
    ReleaseDC(m_pDC);
    m_pDC = GetDC();
    seenAtPaint = m_pDC->GetPixel(60, 300);
    ++paints;
  }
  void OnChange() { ++changes; }
  void OnOkButton() { clicks.push_back(kOk); }
  void OnResetButton() { clicks.push_back(kReset); }
  void OnBackButton() {
    clicks.push_back(kBack);
    if (!openInner) return;
    TestDialog inner(&kInnerTemplate);
    // Posted before DoModal because DoModal returns only when the inner dialog has ended; the task
    // waits in the queue and runs from the inner loop.
    wndtest::Post(whileInnerRuns);
    inner.DoModal();
  }
  void Record(UINT message, UINT flags, CPoint point) { mouse.push_back({message, flags, point}); }
  void OnLDown(UINT f, CPoint p) { Record(WM_LBUTTONDOWN, f, p); }
  void OnLUp(UINT f, CPoint p) { Record(WM_LBUTTONUP, f, p); }
  void OnRDown(UINT f, CPoint p) { Record(WM_RBUTTONDOWN, f, p); }
  void OnRUp(UINT f, CPoint p) { Record(WM_RBUTTONUP, f, p); }
  void OnMove(UINT f, CPoint p) {
    Record(WM_MOUSEMOVE, f, p);
    // From x = 100 on the handler sets the picture cursor. Further left it sets nothing, so an
    // arrow seen there was set by the layer before the handler ran.
    if (p.x >= 100) SetCursor(&kCursor);
  }

  // Static tables, since the caller gets a pointer that must outlive the call. The link to
  // CDialog's map passes on what isn't listed here, such as the inner dialog's IDOK.
  const MessageMap* GetMessageMap() const override {
    static const MessageMapEntry entries[] = {
        MessageEntry(WM_PAINT, &TestDialog::OnPaint),
        CommandEntry(EN_CHANGE, kEdit, &TestDialog::OnChange),
        CommandEntry(BN_CLICKED, kOk, &TestDialog::OnOkButton),
        CommandEntry(BN_CLICKED, kReset, &TestDialog::OnResetButton),
        CommandEntry(BN_CLICKED, kBack, &TestDialog::OnBackButton),
        MessageEntry(WM_LBUTTONDOWN, &TestDialog::OnLDown),
        MessageEntry(WM_LBUTTONUP, &TestDialog::OnLUp),
        MessageEntry(WM_RBUTTONDOWN, &TestDialog::OnRDown),
        MessageEntry(WM_RBUTTONUP, &TestDialog::OnRUp),
        MessageEntry(WM_MOUSEMOVE, &TestDialog::OnMove),
    };
    static const MessageMap map = {CDialog::GetThisMessageMap(), entries,
                                   static_cast<int>(std::size(entries))};
    return &map;
  }
};

std::string ControlText(const CDialog& dialog, int id) {
  const CWnd* control = dialog.GetDlgItem(id);
  return control != nullptr ? TextOf(*control) : "<none>";
}

TEST(Dialog, OpensWithTemplateDataExchangeAndFocus) {
  TestDialog dialog;
  const INT_PTR result = wndtest::RunModal(dialog, [&] {
    EXPECT_EQ(wndtest::FocusedControlId(dialog), kOk) << "the first tab stop";
    EXPECT_EQ(ControlText(dialog, kEdit), "F(x)=");
    // The template's text is empty and m_text is "F(x)=", so the first exchange changes it exactly
    // once. Other tests build on this count of 1.
    EXPECT_EQ(dialog.changes, 1) << "loading a different text raises EN_CHANGE once";
    EXPECT_TRUE(dialog.m_edit.IsAttached());
    EXPECT_EQ(TextOf(dialog.m_edit), "F(x)=");
    EXPECT_EQ(ControlText(dialog, kList), "1 cm");
    EXPECT_EQ(dialog.paints, 1) << "the first showing is painted";
    EXPECT_NE(dialog.m_pDC, nullptr);
    // The frame a template gives (title, client size, buttons) is checked once, on the main
    // dialog and the help dialog (tests/app).
    const auto controls = wndtest::Controls(dialog);
    ASSERT_EQ(controls.size(), 6u);
    // From 189, 3, 30, 13 in the template: left 283.5 rounds to 284, top 4.875 to 5, width is 45
    // and height 21.125 gives 21, hence right 329 and bottom 26.
    EXPECT_EQ(controls[0].rect, (CRect{284, 5, 329, 26}));
    EXPECT_TRUE(controls[0].isDefault);
    // The template's height of 78 units doesn't show in the closed control; it is 21 pixels high,
    // from 5 to 26.
    EXPECT_EQ(controls[2].rect, (CRect{351, 5, 423, 26})) << "closed as high as the edit box";
    EXPECT_EQ(controls[2].items, (std::vector<std::string>(kItems, kItems + 4)));
    EXPECT_EQ(controls[3].text, "  label  ") << "blanks kept";
    EXPECT_EQ(controls[4].rect, (CRect{9, 5, 269, 26}));
    wndtest::PressKey(dialog, Key::kEscape);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_FALSE(dialog.m_edit.IsAttached()) << "the controls go with the dialog's window";
  // Starts with a text so that the check proves GetWindowText empties the string rather than
  // leaving it alone.
  CString text = "not emptied";
  dialog.m_edit.GetWindowText(text);
  EXPECT_STREQ(text, "") << "a detached control has no text";
}

TEST(Dialog, DataExchangeSetsTheTextOnlyWhenItDiffers) {
  TestDialog dialog;
  wndtest::RunModal(dialog, [&] {
    // The edit box already holds m_text, so the exchange leaves it alone and the count stays at 1.
    dialog.UpdateData(FALSE);
    EXPECT_EQ(dialog.changes, 1);
    dialog.m_text = "F(x)=x";
    dialog.m_index = 0;
    dialog.UpdateData(FALSE);
    EXPECT_EQ(dialog.changes, 2);
    EXPECT_EQ(ControlText(dialog, kList), "0.25 cm");
    wndtest::ChooseListItem(dialog, kList, 3);
    // Set by the program after the list choice, so the members still hold the old values until
    // UpdateData(TRUE) reads both controls back.
    dialog.m_edit.SetWindowText("F(x)=sin x");
    dialog.UpdateData(TRUE);
    EXPECT_EQ(dialog.m_index, 3);
    EXPECT_STREQ(dialog.m_text, "F(x)=sin x");
  });
}

// SetWindowText itself compares nothing: the second "abc" notifies again. The comparison that
// spares a notification belongs to DDX_Text.
TEST(Dialog, SettingTheEditTextAlwaysNotifies) {
  TestDialog dialog;
  wndtest::RunModal(dialog, [&] {
    const int before = dialog.changes;
    dialog.m_edit.SetWindowText("abc");
    dialog.m_edit.SetWindowText("abc");
    EXPECT_EQ(dialog.changes, before + 2);
    EXPECT_EQ(TextOf(dialog.m_edit), "abc");
  });
}

TEST(Dialog, TypingNotifiesAtEachCharacter) {
  TestDialog dialog;
  wndtest::RunModal(dialog, [&] {
    const int before = dialog.changes;
    wndtest::ClickControl(dialog, kEdit);
    EXPECT_EQ(wndtest::FocusedControlId(dialog), kEdit);
    // Puts the caret behind "F(x)=" wherever the click left it, so the typed characters are
    // appended.
    wndtest::PressKey(dialog, Key::kEnd);
    wndtest::TypeText(dialog, "x^2");
    EXPECT_EQ(TextOf(dialog.m_edit), "F(x)=x^2");
    EXPECT_EQ(dialog.changes, before + 3);
    wndtest::PressKey(dialog, Key::kBackspace);
    EXPECT_EQ(dialog.changes, before + 4);
  });
}

TEST(Dialog, WindowTextCountIncludesTheTerminator) {
  TestDialog dialog;
  wndtest::RunModal(dialog, [&] {
    struct Case {
      int maxCount;
      const char* expected;
    };
    // maxCount counts the terminator: 3 gives two characters and a null, 6 just holds the five of
    // "F(x)=", and 1 leaves room for the null alone. With 100 the 8-byte buffer is still enough,
    // because only the text and its terminator, 6 bytes, are needed.
    for (const Case& c : {Case{1, ""}, Case{3, "F("}, Case{6, "F(x)="}, Case{100, "F(x)="}}) {
      SCOPED_TRACE(c.maxCount);
      char buffer[8] = "#######";
      const int copied = dialog.m_edit.GetWindowText(buffer, c.maxCount);
      EXPECT_STREQ(buffer, c.expected);
      EXPECT_EQ(copied, static_cast<int>(std::strlen(c.expected)));
    }
    char untouched[4] = "###";
    // With a count of 0 there is no room even for the terminator, so the buffer stays as it was.
    EXPECT_EQ(dialog.m_edit.GetWindowText(untouched, 0), 0);
    EXPECT_STREQ(untouched, "###");
    EXPECT_EQ(dialog.m_edit.GetWindowText(nullptr, 5), 0);
    wndtest::ChooseListItem(dialog, kList, 0);
    // Five bytes hold four characters of "0.25 cm" and the null.
    char scale[5];
    dialog.GetDlgItem(kList)->GetWindowText(scale, 5);
    EXPECT_STREQ(scale, "0.25") << "a drop-down list gives its selected item";
  });
}

TEST(Dialog, TextsAreLatin1OneByteACharacter) {
  TestDialog dialog;
  wndtest::RunModal(dialog, [&] {
    dialog.m_edit.SetWindowText("caf\xE9 \xB2");
    EXPECT_EQ(TextOf(dialog.m_edit), "caf\xE9 \xB2");
    const int before = dialog.changes;
    wndtest::PasteText(dialog, kEdit, "\xCE\xB1+\xF0\x9F\x98\x80=\xC3\xA9");  // alpha, emoji, e-acute
    // Alpha and the emoji have no Latin-1 code and become one ? each, although the emoji takes
    // four bytes in UTF-8; e-acute becomes the single byte E9. The whole paste counts as one
    // change.
    EXPECT_EQ(TextOf(dialog.m_edit), "?+?=\xE9");
    EXPECT_EQ(dialog.changes, before + 1);
  });
}

TEST(Dialog, ListTakesNoTypedText) {
  TestDialog dialog;
  wndtest::RunModal(dialog, [&] {
    wndtest::ClickControl(dialog, kList);
    EXPECT_TRUE(wndtest::ListDroppedDown(dialog, kList));
    wndtest::PressKey(dialog, Key::kEscape);  // closes the dropped-down list only
    EXPECT_FALSE(wndtest::ListDroppedDown(dialog, kList));
    EXPECT_TRUE(wndtest::IsRunning(dialog));
    EXPECT_EQ(wndtest::FocusedControlId(dialog), kList);
    wndtest::TypeText(dialog, "xyz");
    EXPECT_EQ(ControlText(dialog, kList), "1 cm");
    wndtest::PressKey(dialog, Key::kDown);
    EXPECT_EQ(ControlText(dialog, kList), "2 cm") << "items can be chosen by keys";
    // The 1 is from loading the edit text at opening; neither the typed letters nor the new
    // selection raise EN_CHANGE for the edit box.
    EXPECT_EQ(dialog.changes, 1);
    EXPECT_TRUE(dialog.clicks.empty());
  });
}

TEST(Dialog, EnterClicksTheFocusedOrElseTheDefaultButton) {
  TestDialog dialog;
  wndtest::RunModal(dialog, [&] {
    wndtest::ClickControl(dialog, kEdit);
    wndtest::PressKey(dialog, Key::kEnter);
    EXPECT_EQ(dialog.clicks, (std::vector<int>{kOk}));
    wndtest::ClickControl(dialog, kBack);
    wndtest::PressKey(dialog, Key::kEnter);
    wndtest::ClickControl(dialog, kList);
    wndtest::PressKey(dialog, Key::kEscape);
    wndtest::PressKey(dialog, Key::kEnter);
    // kOk came from the edit box through the default button. The click on kBack gave one kBack and
    // Enter on the focused button the other. With the list closed again and focused, Enter went to
    // the default button once more.
    EXPECT_EQ(dialog.clicks, (std::vector<int>{kOk, kBack, kBack, kOk}));
    EXPECT_TRUE(wndtest::IsRunning(dialog)) << "Enter does not end the dialog";
  });
}

TEST(Dialog, EscapeAltF4AndCloseRequestEndWithCancel) {
  enum class Way { kEscape, kAltF4, kCloseRequest };
  for (Way way : {Way::kEscape, Way::kAltF4, Way::kCloseRequest}) {
    SCOPED_TRACE(static_cast<int>(way));
    TestDialog dialog;
    const INT_PTR result = wndtest::RunModal(dialog, [&] {
      wndtest::ClickControl(dialog, kEdit);
      wndtest::PressKey(dialog, Key::kF4);
      EXPECT_TRUE(wndtest::IsRunning(dialog)) << "F4 alone does nothing here";
      switch (way) {
        case Way::kEscape: wndtest::PressKey(dialog, Key::kEscape); break;
        case Way::kAltF4: wndtest::PressKey(dialog, Key::kF4, true); break;
        case Way::kCloseRequest: wndtest::RequestClose(dialog); break;
      }
      // The dialog stops counting as running at once, though this script is still being executed
      // from its modal loop.
      EXPECT_FALSE(wndtest::IsRunning(dialog));
    });
    EXPECT_EQ(result, IDCANCEL);
  }
}

TEST(Dialog, InvalidateErasesThenPaintsOnceFromTheLoop) {
  TestDialog dialog;
  wndtest::RunModal(dialog, [&] {
    // Lets paints still pending from the opening run first, so that the difference counted below
    // comes from the two InvalidateRect calls only.
    wndtest::ProcessEvents();
    const int before = dialog.paints;
    dialog.m_pDC->SetPixel(60, 300, kBlack);
    dialog.InvalidateRect(nullptr, TRUE);
    dialog.InvalidateRect(nullptr, TRUE);
    EXPECT_EQ(dialog.paints, before) << "the paint runs from the loop, not in the call";
    wndtest::ProcessEvents();
    EXPECT_EQ(dialog.paints, before + 1) << "requests made before it runs share one paint";
    EXPECT_EQ(dialog.seenAtPaint, kDialogColour) << "the background is erased before the handler";
    EXPECT_EQ(kDialogColour, RGB(236, 233, 216)) << "the dialogs' face colour";

    dialog.m_pDC->SetPixel(60, 300, kBlack);
    dialog.InvalidateRect(nullptr, FALSE);
    wndtest::ProcessEvents();
    // Without erasing, the black pixel set before the request is still there when the handler
    // reads it.
    EXPECT_EQ(dialog.seenAtPaint, kBlack);
  });
}

TEST(Dialog, WindowShowsTheClientImage) {
  TestDialog dialog;
  wndtest::RunModal(dialog, [&] {
    // Each column has its own colour and red and blue run in opposite directions, so a shifted
    // picture or swapped channels would fail: x = 3 gives RGB(3, 1, 252), which swapped would be
    // RGB(252, 1, 3). Nothing is invalidated here; drawing through the context is enough to reach
    // the window.
    for (int x = 0; x < 40; ++x) dialog.m_pDC->SetPixel(100 + x, 300, RGB(x, 1, 255 - x));
    dialog.m_pDC->SetPixel(100, 301, RGB(1, 1, 1));
    wndtest::ProcessEvents();
    const wndtest::Shown shown = wndtest::ShownClient(dialog);
    const int s = shown.scale;
    for (int x = 0; x < 40; ++x) ASSERT_EQ(shown.At((100 + x) * s, 300 * s), RGB(x, 1, 255 - x));
    EXPECT_EQ(shown.At(100 * s, 301 * s), RGB(1, 1, 1));
    EXPECT_EQ(shown.At(60 * s, 300 * s), kDialogColour);
  });
}

TEST(Dialog, MouseOverTheDialogSurfaceOnly) {
  TestDialog dialog;
  wndtest::RunModal(dialog, [&] {
    wndtest::MouseMove(dialog, {40, 200});
    wndtest::MousePress(dialog, Button::kLeft, {40, 200});
    wndtest::MouseMove(dialog, {41, 203});
    wndtest::MouseRelease(dialog, Button::kLeft, {41, 203});
    // The pointer was last at (41, 203), so this press brings a move to (9, 30) ahead of it, the
    // fifth record expected. The first press, at the place just moved to, brings none. A static
    // text lets the mouse through to the dialog.
    wndtest::MousePress(dialog, Button::kRight, {9, 30});  // on the static text
    wndtest::MouseRelease(dialog, Button::kRight, {9, 30});
    const std::vector<MouseRecord> expected = {
        {WM_MOUSEMOVE, 0, {40, 200}},          {WM_LBUTTONDOWN, MK_LBUTTON, {40, 200}},
        {WM_MOUSEMOVE, MK_LBUTTON, {41, 203}}, {WM_LBUTTONUP, 0, {41, 203}},
        {WM_MOUSEMOVE, 0, {9, 30}},            {WM_RBUTTONDOWN, MK_RBUTTON, {9, 30}},
        {WM_RBUTTONUP, 0, {9, 30}},
    };
    ASSERT_EQ(dialog.mouse.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(dialog.mouse[i].message, expected[i].message);
      EXPECT_EQ(dialog.mouse[i].flags, expected[i].flags);
      EXPECT_EQ(dialog.mouse[i].point, expected[i].point);
    }
    dialog.mouse.clear();
    wndtest::ClickControl(dialog, kReset);
    EXPECT_EQ(dialog.clicks, (std::vector<int>{kReset}));
    wndtest::MousePress(dialog, Button::kLeft, {30, 300});
    wndtest::MouseMove(dialog, {600, 300});
    wndtest::MouseRelease(dialog, Button::kLeft, {600, 300});
    ASSERT_FALSE(dialog.mouse.empty());
    // The press at (30, 300) has to be the last record: x = 600 lies beyond the client width of
    // 525, so neither the move nor the release there is recorded.
    EXPECT_EQ(dialog.mouse.back().message, WM_LBUTTONDOWN)
        << "nothing over a control or outside the dialog reaches it";
  });
}

TEST(Dialog, EachMoveSetsTheArrowBeforeTheHandler) {
  TestDialog dialog;
  wndtest::RunModal(dialog, [&] {
    wndtest::MouseMove(dialog, {150, 200});
    wndtest::ShownCursorInfo cursor = wndtest::ShownCursor(dialog);
    EXPECT_FALSE(cursor.arrow);
    EXPECT_EQ(cursor.hotspot, (CPoint{0, 0}));
    // At x = 50 the handler sets no cursor; without the layer's reset the picture from x = 150
    // would stay.
    wndtest::MouseMove(dialog, {50, 200});
    EXPECT_TRUE(wndtest::ShownCursor(dialog).arrow);
  });
}

// The pointer coming over the surface is a move there (the cursor shows before the pointer
// moves on); coming over a control it is nothing of the dialog's.
TEST(Dialog, ThePointerEnteringIsAMove) {
  TestDialog dialog;
  wndtest::RunModal(dialog, [&] {
    wndtest::PointerEnters(dialog, {150, 200});
    EXPECT_FALSE(wndtest::ShownCursor(dialog).arrow);
    ASSERT_EQ(dialog.mouse.size(), 1u);
    EXPECT_EQ(dialog.mouse[0].message, WM_MOUSEMOVE);
    EXPECT_EQ(dialog.mouse[0].point, (CPoint{150, 200}));
    dialog.mouse.clear();
    // Brings the arrow back and clears its record, so that what follows can only come from
    // entering over the edit box.
    wndtest::MouseMove(dialog, {50, 200});
    dialog.mouse.clear();
    wndtest::PointerEnters(dialog, {100, 12});  // over the edit box
    EXPECT_TRUE(dialog.mouse.empty());
    EXPECT_TRUE(wndtest::ShownCursor(dialog).arrow);
  });
}

TEST(Dialog, IconsOfTheWindow) {
  // Static, because the window hands the icon's pointer back at the next WM_SETICON and so keeps
  // it after the call.
  static const std::uint32_t pixels[16 * 16] = {0xFF000000};
  static const ImageResource image{16, 16, pixels};
  static const IconResource icon{&image, 1};
  TestDialog dialog;
  wndtest::RunModal(dialog, [&] {
    EXPECT_FALSE(wndtest::Frame(dialog).hasIcon);
    EXPECT_EQ(dialog.SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(&icon)), 0);
    // WM_SETICON returns the icon it replaces: null the first time, this one the second.
    EXPECT_EQ(dialog.SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(&icon)),
              reinterpret_cast<LRESULT>(&icon));
    EXPECT_TRUE(wndtest::Frame(dialog).hasIcon);
  });
}

TEST(Dialog, NestedModalDialogBlocksItsOwnerUntilItEnds) {
  TestDialog dialog;
  dialog.openInner = true;
  wndtest::RunModal(dialog, [&] {
    wndtest::ProcessEvents();
    const int paintsBefore = dialog.paints;
    // Captures the locals of the script by reference, which works because the task runs during the
    // click on kBack below, before the script returns.
    dialog.whileInnerRuns = [&] {
      CDialog* inner = wndtest::ActiveDialog();
      ASSERT_NE(inner, &dialog);
      ASSERT_NE(inner, nullptr);
      EXPECT_TRUE(wndtest::IsBlocked(dialog));
      EXPECT_EQ(wndtest::FocusedControlId(*inner), IDOK);
      const wndtest::FrameInfo outer = wndtest::Frame(dialog);
      const wndtest::FrameInfo frame = wndtest::Frame(*inner);
      EXPECT_EQ((frame.clientOnScreen.left + frame.clientOnScreen.right) / 2,
                (outer.clientOnScreen.left + outer.clientOnScreen.right) / 2)
          << "centred over its owner";
      // Both inputs are meant for the blocked owner and have to be dropped; clicks still holds
      // only the kBack that opened the inner dialog.
      wndtest::ClickControl(dialog, kReset);
      wndtest::PressKey(dialog, Key::kEnter);
      EXPECT_EQ(dialog.clicks, (std::vector<int>{kBack})) << "the owner takes no input";
      // Presses the inner IDOK button. This ends the inner loop and lets the click on kBack
      // return; without it the outer script would not go on.
      wndtest::PressKey(*inner, Key::kEnter);
    };
    // Returns only after the inner dialog has ended, since OnBackButton runs DoModal inside the
    // click. The checks below therefore see the state after it.
    wndtest::ClickControl(dialog, kBack);
    EXPECT_EQ(wndtest::ActiveDialog(), &dialog);
    EXPECT_FALSE(wndtest::IsBlocked(dialog));
    wndtest::ProcessEvents();
    EXPECT_EQ(dialog.paints, paintsBefore + 1) << "the covered part is painted again";
    wndtest::ClickControl(dialog, kReset);
    EXPECT_EQ(dialog.clicks, (std::vector<int>{kBack, kReset}));
  });
}

TEST(Dialog, WithoutTemplateNothingRuns) {
  CDialog dialog(static_cast<const DialogTemplate*>(nullptr));
  EXPECT_EQ(dialog.DoModal(), -1);
  // An id with no template behind it gives the same -1 as a null template.
  CDialog unknown(12345u);
  EXPECT_EQ(unknown.DoModal(), -1);
  // Filled with ones so that the zeros checked below must have been written by GetClientRect,
  // which also works without a window.
  CRect client{1, 1, 1, 1};
  unknown.GetClientRect(&client);
  EXPECT_EQ(client, (CRect{0, 0, 0, 0}));
}

// A dialog is placed wholly on the screen where it fits. Where it does not (run as
// wnd_tests_small_screen, on a screen of 320 x 240), its top-left corner stays on the screen, so
// that its title bar and its first controls can be reached.
TEST(Placement, ADialogLargerThanTheScreenKeepsItsTopLeftCornerOnIt) {
  TestDialog dialog;
  wndtest::RunModal(dialog, [&] {
    const wndtest::FrameInfo frame = wndtest::Frame(dialog);
    const CRect& screen = frame.screenArea;
    const CRect& client = frame.clientOnScreen;
    const bool fits = client.Width() <= screen.Width() && client.Height() <= screen.Height();
    // The small-screen run sets this variable. The assertion makes sure that the run really
    // reaches the branch for a dialog that doesn't fit: 525 pixels of client width against 320.
    if (std::getenv("FX_SMALL_SCREEN") != nullptr) {
      ASSERT_FALSE(fits);
    }
    EXPECT_GE(client.left, screen.left);
    EXPECT_GE(client.top, screen.top);
    if (fits) {
      EXPECT_LE(client.right, screen.right);
      EXPECT_LE(client.bottom, screen.bottom);
    } else {
      // The client area begins inside the frame, so its corner may lie up to 15 pixels right of
      // the screen's left edge and 39 below its top.
      EXPECT_LT(client.left, screen.left + 16) << "the frame's left edge at the screen's";
      EXPECT_LT(client.top, screen.top + 40) << "the title bar at the screen's top";
    }
  });
}

// Also run with QT_SCALE_FACTOR=2: every client pixel becomes a sharp square of scale x scale
// device pixels, and the cursor grows with the picture so that its picture stays on the same
// client pixels.
TEST(Scale, PictureAndCursorScaleWithoutSmoothing) {
  TestDialog dialog;
  wndtest::RunModal(dialog, [&] {
    // A checkerboard, because neighbours of opposite colour would turn grey under any smoothing.
    for (int x = 0; x < 20; ++x)
      for (int y = 0; y < 20; ++y)
        dialog.m_pDC->SetPixel(200 + x, 200 + y, (x + y) % 2 ? kBlack : RGB(255, 255, 255));
    wndtest::ProcessEvents();
    const wndtest::Shown shown = wndtest::ShownClient(dialog);
    const int s = shown.scale;
    // Set by a run with a known scale, so that it can't pass at scale 1 by mistake.
    if (const char* expected = std::getenv("FX_EXPECTED_SCALE")) {
      ASSERT_EQ(s, std::atoi(expected));
    }
    ASSERT_EQ(shown.width, 525 * s);
    // d walks the s x s square of one client pixel, d % s across and d / s down. At scale 2,
    // client pixel (200, 200) covers device columns and rows 400 and 401, and d = 3 checks (401,
    // 401).
    for (int x = 0; x < 20; ++x)
      for (int y = 0; y < 20; ++y)
        for (int d = 0; d < s * s; ++d)
          ASSERT_EQ(shown.At((200 + x) * s + d % s, (200 + y) * s + d / s),
                    dialog.m_pDC->GetPixel(200 + x, 200 + y));
    wndtest::MouseMove(dialog, {150, 200});
    const wndtest::ShownCursorInfo cursor = wndtest::ShownCursor(dialog);
    ASSERT_FALSE(cursor.arrow);
    EXPECT_EQ(cursor.width, 32 * s);
    EXPECT_EQ(cursor.ratio, s);
    // The same walk over the cursor image: at scale 2 the opaque pixel (15, 15) fills rows and
    // columns 30 and 31.
    for (int d = 0; d < s * s; ++d) {
      EXPECT_EQ(cursor.argb[(15 * s + d / s) * cursor.width + 15 * s + d % s], 0xFF000000u);
    }
    // The row just below that square, 32 at scale 2, has to be fully transparent, so the pixel has
    // grown by the scale and no further.
    EXPECT_EQ(cursor.argb[(15 * s + s) * cursor.width + 15 * s], 0u);
  });
}

}  // namespace
