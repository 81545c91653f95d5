// The device address and push-button commands: what each dialog accepts, what is sent, and what
// the window remembers.

#include "presenter/controller_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "presenter/ids.h"
#include "rig.h"

namespace pelkor::presenter {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Texts = std::vector<std::optional<std::string>>;

class ControllerSettingsTest : public ::testing::Test {
 protected:
  // Queues the replies for the text dialogs, one per showing. It has to be called before Run,
  // since the dialogs are answered while the command runs.
  void Answer(const Texts& texts) {
    for (const auto& text : texts) rig.dialogs.texts.push_back(text);
  }
  test::StartedRig rig;
};

struct DialogCase {
  const char* what;
  Texts answers;      // what the user types and confirms, in turn; nullopt is Cancel
  Bytes sent;         // the frame sent in the end, if any
  std::size_t asked;  // how many times the dialog was shown
};

// Takes WithParamInterface and not TestWithParam, because the fixture already derives from
// ::testing::Test and TestWithParam would bring in that base a second time.
class AddressDialog : public ControllerSettingsTest,
                      public ::testing::WithParamInterface<DialogCase> {};

TEST_P(AddressDialog, AcceptsOnlySignedDigitsWithinTheRange) {
  const DialogCase& c = GetParam();
  Answer(c.answers);
  rig.presenter.Run(ids::kMenuSetDeviceAddress);
  EXPECT_EQ(rig.port.bytes, c.sent);
  // The whole log is compared, so a rejected text may only bring the same dialog back; a separate
  // error message would fail here.
  EXPECT_EQ(rig.dialogs.log, std::vector<std::string>(c.asked, "text 1"));
  // Each time it comes back, the dialog holds the text it rejected.
  for (std::size_t k = 1; k < c.asked; ++k) {
    // The first showing, index 0, is not checked. Dereferencing is valid because Cancel ends the
    // dialog, so nullopt can only be a row's last answer and is never the one before a further
    // showing.
    EXPECT_EQ(rig.dialogs.shown_texts[k], *c.answers[k - 1]) << k;
  }
}

// The range is 0 to 254, so 255, the sync byte, is asked again. A sign without digits counts as 0
// and is accepted. Leading zeros do not mean octal: 0012 is twelve, 0x0C. Blanks on either side
// are rejected, and 2147483648 is one more than a 32-bit int can hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddressDialog,
    ::testing::Values(
        DialogCase{"highest", {"254"}, {0xFF, 0x32, 0xFE}, 1},
        DialogCase{"sync_byte_then_plus_seven", {"255", "+7"}, {0xFF, 0x32, 0x07}, 2},
        DialogCase{"letters_empty_then_zero", {"12a", "", "0"}, {0xFF, 0x32, 0x00}, 3},
        DialogCase{"lone_sign_reads_zero", {"-"}, {0xFF, 0x32, 0x00}, 1},
        DialogCase{"negative_zero", {"-0"}, {0xFF, 0x32, 0x00}, 1},
        DialogCase{"leading_zeros", {"0012"}, {0xFF, 0x32, 0x0C}, 1},
        DialogCase{"negative_blanks_and_overflow_then_cancel",
                   {"-1", " 7", "7 ", "99999999999999999999999999", "2147483648", std::nullopt},
                   {},
                   6},
        DialogCase{"cancel", {std::nullopt}, {}, 1}),
    [](const auto& info) { return std::string(info.param.what); });

// The address goes to the device alone: the scene table and both address fields stay at 0, and the
// project does not count as modified.
TEST_F(ControllerSettingsTest, AddressChangesNoSceneAndNoField) {
  Answer({"9"});
  rig.presenter.Run(ids::kMenuSetDeviceAddress);
  EXPECT_EQ(rig.view.Value(ids::kSceneAddress), 0);
  EXPECT_EQ(rig.view.Value(ids::kExecAddress), 0);
  EXPECT_EQ(rig.presenter.Table()[0].Address, 0);
  EXPECT_FALSE(rig.presenter.Modified());
}

struct RepeatCase {
  const char* what;
  int source;  // 0 none chosen, 1 RAM, 2 ROM chosen before
  Texts answers;
  Bytes sent;  // after the source's own frame
  int count;   // ButtonRepeatCount afterwards
};

class RepeatDialog : public ControllerSettingsTest,
                     public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatDialog, SendsTheCountWithTheLastSource) {
  const RepeatCase& c = GetParam();
  if (c.source == 1) rig.presenter.Run(ids::kMenuUserButtonRAM);
  if (c.source == 2) rig.presenter.Run(ids::kMenuUserButtonROM);
  // Read after the source is chosen, because choosing one may itself set the count, as it does
  // when none was given before.
  const int count_before = rig.presenter.ButtonRepeatCount();
  // Drops the frame sent by choosing the source, leaving only what the dialog sends.
  rig.port.Forget();
  Answer(c.answers);
  rig.presenter.Run(ids::kMenuUserButtonRepeat);
  EXPECT_EQ(rig.port.bytes, c.sent);
  // With no frame sent, the count must be what it was before the dialog, and the row's own count
  // is not looked at.
  EXPECT_EQ(rig.presenter.ButtonRepeatCount(), c.sent.empty() ? count_before : c.count);
  EXPECT_EQ(rig.dialogs.log.size(), c.answers.size());
}

// The third byte is the source, 0 for RAM and 1 for ROM, and then comes the count, high byte
// first: 300 is 0x01, 0x2C. With no source chosen, RAM's 0 is sent. A lone sign reads as 0 here
// too, but counts start at 1, so it is rejected where the address dialog accepts it.
INSTANTIATE_TEST_SUITE_P(
    Cases, RepeatDialog,
    ::testing::Values(
        RepeatCase{"five_before_any_source", 0, {"5"}, {0xFF, 0x33, 0x00, 0x00, 0x05}, 5},
        RepeatCase{"zero_and_too_many_then_300_rom",
                   2,
                   {"0", "70000", "300"},
                   {0xFF, 0x33, 0x01, 0x01, 0x2C},
                   300},
        RepeatCase{"highest_ram", 1, {"+65535"}, {0xFF, 0x33, 0x00, 0xFF, 0xFF}, 65535},
        RepeatCase{"lone_sign_is_zero_rejected", 0, {"+", "-3", "1"}, {0xFF, 0x33, 0, 0, 1}, 1},
        RepeatCase{"cancel_keeps_the_count", 2, {"12x", std::nullopt}, {}, 0}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ControllerSettingsTest, SourceBeforeAnyCountSendsOneAndKeepsIt) {
  rig.presenter.Run(ids::kMenuUserButtonROM);
  EXPECT_EQ(rig.port.bytes, (Bytes{0xFF, 0x33, 0x01, 0x00, 0x01}));
  EXPECT_EQ(rig.presenter.ButtonRepeatCount(), 1);
  EXPECT_EQ(rig.presenter.ButtonSource(), 1);
}

// Each choice of source sends a complete frame with the remembered 300, and the later choice, RAM,
// is the source that stays.
TEST_F(ControllerSettingsTest, SourceResendsTheLastCount) {
  Answer({"300"});
  rig.presenter.Run(ids::kMenuUserButtonRepeat);
  rig.port.Forget();
  rig.presenter.Run(ids::kMenuUserButtonROM);
  rig.presenter.Run(ids::kMenuUserButtonRAM);
  EXPECT_EQ(rig.port.bytes, (Bytes{0xFF, 0x33, 0x01, 0x01, 0x2C, 0xFF, 0x33, 0x00, 0x01, 0x2C}));
  EXPECT_EQ(rig.presenter.ButtonSource(), 0);
}

}  // namespace
}  // namespace pelkor::presenter
