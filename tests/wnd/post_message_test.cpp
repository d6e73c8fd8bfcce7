// Messages posted from another thread (as the sound output's worker posts its events): each is
// handled on the dialog's own thread, in the order posted; posting while the dialog ends is safe,
// and once it has ended a post is refused (FALSE) and nothing is handled.
#include <gtest/gtest.h>

#include <atomic>
#include <iterator>
#include <thread>
#include <vector>

#include "res/dialog_template.h"
#include "tests/support/wnd_testing.h"
#include "wnd/cdialog.h"

namespace {

constexpr UINT kPosted = WM_APP + 7;
constexpr int kPosts = 2000;

const ControlTemplate kControls[] = {
    {ControlKind::DefPushButton, IDOK, "OK", 20, 20, 50, 14, true, 0},
};
const DialogTemplate kTemplate = {902, "Posts", 100, 60, true, kControls, 1, nullptr, 0};

class PostedDialog : public CDialog {
 public:
  PostedDialog() : CDialog(&kTemplate) {}
  std::vector<LPARAM> received;  // on the dialog's thread only
  bool otherThread = false;
  std::thread::id thread = std::this_thread::get_id();

 protected:
  void OnPosted(UINT, LPARAM number) {
    received.push_back(number);
    otherThread = otherThread || std::this_thread::get_id() != thread;
  }
  const MessageMap* GetMessageMap() const override {
    static const MessageMapEntry entries[] = {
        MessageEntry(kPosted, &PostedDialog::OnPosted),
    };
    static const MessageMap map = {CDialog::GetThisMessageMap(), entries,
                                   static_cast<int>(std::size(entries))};
    return &map;
  }
};

TEST(PostMessage, PostsFromAnotherThreadArriveInOrderOnTheDialogsThread) {
  PostedDialog dialog;
  wndtest::RunModal(dialog, [&] {
    std::thread poster([&] {
      for (int i = 0; i < kPosts; ++i) EXPECT_TRUE(dialog.PostMessage(kPosted, 0, i));
    });
    while (dialog.received.size() < static_cast<std::size_t>(kPosts)) wndtest::ProcessEvents();
    poster.join();
  });
  ASSERT_EQ(dialog.received.size(), static_cast<std::size_t>(kPosts));
  for (int i = 0; i < kPosts; ++i) ASSERT_EQ(dialog.received[i], i);
  EXPECT_FALSE(dialog.otherThread);
}

TEST(PostMessage, PostingWhileTheDialogEndsIsSafeAndRefusedAfter) {
  PostedDialog dialog;
  std::atomic<bool> stop{false};
  std::atomic<int> refused{0};
  std::thread poster([&] {
    for (int i = 0; !stop; ++i) {
      if (!dialog.PostMessage(kPosted, 0, i)) ++refused;
      std::this_thread::yield();
    }
  });
  wndtest::RunModal(dialog, [&] {
    while (dialog.received.size() < 10) wndtest::ProcessEvents();
    dialog.EndDialog(IDOK);
  });
  const int refusedBefore = refused.load();
  const std::size_t handled = dialog.received.size();
  while (refused.load() < refusedBefore + 10) std::this_thread::yield();
  stop = true;
  poster.join();
  wndtest::ProcessEvents();
  EXPECT_EQ(dialog.received.size(), handled);  // nothing after the end
}

}  // namespace
