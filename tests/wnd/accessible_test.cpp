// What a part of a client image tells a screen reader when it says words.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "wnd/accessible.h"
#include "wnd/cdialog.h"
#include "tests/support/wnd_testing.h"
#include "res/dialog_template.h"

namespace {

constexpr int kPartId = 1040;

const ControlTemplate kControls[] = {
    {ControlKind::DefPushButton, IDOK, "OK", 10, 10, 50, 14, true, 0},
};
const DialogTemplate kTemplate = {902, "Part", 200, 120, false, kControls,
                                  static_cast<int>(std::size(kControls)), nullptr, 0};

class PartDialog : public CDialog {
 public:
  PartDialog() : CDialog(&kTemplate, nullptr) {}
  CAccessiblePart part;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    part.Create(*this, CAccessiblePart::Kind::kChart, CRect{0, 40, 200, 120});
    part.EnableFocus(kPartId);
    SetAccessibleDescription(part, "the summary");
    return TRUE;
  }
};

// Without an accessibility bus to send a focused part's words on as its own description change
// (as here: the toolkit's events are heard, nothing goes to a bus), Say is heard as an
// announcement each time, the same words again too, whether or not the part has the keyboard
// focus; the part's description stays what it was.
TEST(AccessiblePart, SayWithoutABusAnnouncesEachTimeFocusedOrNot) {
  PartDialog dialog;
  wndtest::RunModal(dialog, [&] {
    wndtest::Ear ear;
    dialog.part.Say("Grafik");
    dialog.part.SetFocus();
    wndtest::ProcessEvents();
    ASSERT_TRUE(dialog.part.HasFocus());
    for (const char* words : {"x 0, F(x)=x^2 0", "x 0, F(x)=x^2 0", "sound off"}) {
      dialog.part.Say(words);
    }
    dialog.part.ReturnFocus();
    wndtest::ProcessEvents();
    ASSERT_FALSE(dialog.part.HasFocus());
    dialog.part.Say("no sound output");
    dialog.part.Say("no sound output");
    EXPECT_EQ(ear.Announcements(),
              (std::vector<std::string>{"Grafik", "x 0, F(x)=x^2 0", "x 0, F(x)=x^2 0",
                                        "sound off", "no sound output", "no sound output"}));
    EXPECT_EQ(ear.DescriptionsOf(dialog.part), std::vector<std::string>{});
  });
}

}  // namespace
