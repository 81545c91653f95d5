#include "presenter/strips.h"

#include <climits>
#include <string>

#include "channels/channel_options.h"
#include "presenter/ids.h"

namespace pelkor::presenter {
namespace {

constexpr int kChannels = channels::kChannelCount;
// What a two-state channel's speed field shows: it has no speed.
constexpr const char* kNoSpeedText = "---";
// A key press moves a channel by this much.
constexpr int kKeyStep = 10;
// The keys of channels 1..18: upper keys step +10, lower keys -10.
constexpr const char kUpperKeys[] = "1234567890ASDFGHJK";
constexpr const char kLowerKeys[] = "QWERTYUIOPZXCVBNM,";

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsChannel(int channel) {
  return channel >= 1 && channel <= kChannels;
}

// A field's number as C's atoi reads it: leading blanks, an optional sign, then the digits up to
// the first other character; 0 when there are none. Held within int instead of overflowing.
int ReadNumber(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  return static_cast<int>(value);
}

}  // namespace

bool Strips::TwoState(int channel) const {
  return state_.Options.ChannelBinary[static_cast<std::size_t>(channel - 1)];
}

void Strips::Send(int channel) {
  const channels::ChannelCommand command = channels::CommandFor(
      state_.Options, channel - 1, channels::SendContext::kLive,
      view_.IsChecked(ids::CheckBoxId(channel)), view_.Value(ids::PositionSliderId(channel)),
      view_.Value(ids::SpeedSliderId(channel)));
  port_.SendLiveMove(view_.Value(ids::kSceneAddress), channel, command.position, command.speed,
                     command.inverted);
}

void Strips::WxEditEnter(int n) {
  if (n > kChannels) {
    EditSpeedFunction(n - kChannels);
  } else {
    EditPositionFunction(n);
  }
}

void Strips::WxSliderScroll(int n) {
  if (n > kChannels) {
    SliderSpeedFunction(n - kChannels);
  } else {
    SliderPositionFunction(n);
  }
}

void Strips::WxCheckBoxClick(int n) {
  CheckBoxFunction(n);
}

void Strips::CheckBoxFunction(int channel) {
  if (!IsChannel(channel)) return;
  if (TwoState(channel)) {
    // The slider of a two-state channel is its switch: it always agrees with the box.
    const int level = view_.IsChecked(ids::CheckBoxId(channel)) ? 1 : 0;
    view_.SetValue(ids::PositionSliderId(channel), level);
    view_.SetText(ids::PositionEditId(channel), SceneDisplay::Decimal(level));
  }
  Send(channel);
  display_.StripChanged();
}

void Strips::SliderPositionFunction(int channel) {
  if (!IsChannel(channel)) return;
  const int v = view_.Value(ids::PositionSliderId(channel));
  view_.SetText(ids::PositionEditId(channel), SceneDisplay::Decimal(v));
  if (TwoState(channel)) {
    view_.SetChecked(ids::CheckBoxId(channel), v != 0);
    Send(channel);
  } else if (view_.IsChecked(ids::CheckBoxId(channel))) {
    Send(channel);
  }
  display_.StripChanged();
}

void Strips::SliderSpeedFunction(int channel) {
  if (!IsChannel(channel)) return;
  // A two-state channel's speed controls are disabled and show no speed.
  if (!TwoState(channel)) {
    view_.SetText(ids::SpeedEditId(channel),
                  SceneDisplay::Decimal(view_.Value(ids::SpeedSliderId(channel))));
  }
  if (view_.IsChecked(ids::CheckBoxId(channel))) Send(channel);
  display_.StripChanged();
}

void Strips::EditPositionFunction(int channel) {
  if (!IsChannel(channel)) return;
  const int slider = ids::PositionSliderId(channel);
  const int field = ids::PositionEditId(channel);
  const int n = ReadNumber(view_.Text(field));
  if (n != 0 && !TwoState(channel)) {
    // The slider holds the number within its range; what is sent and stored is the slider's
    // value, so nothing outside 1..999 reaches the line. The field keeps what was typed unless
    // the slider holds another number: then it shows the one kept, not one never sent.
    view_.SetValue(slider, n);
    if (view_.Value(slider) != n) view_.SetText(field, SceneDisplay::Decimal(view_.Value(slider)));
  } else {
    // Nothing usable was typed, or the field is a two-state channel's read-only switch (which the
    // box, not the text, decides): the field shows the slider again.
    view_.SetText(field, SceneDisplay::Decimal(view_.Value(slider)));
  }
  if (view_.IsChecked(ids::CheckBoxId(channel))) Send(channel);
  display_.StripChanged();
}

void Strips::EditSpeedFunction(int channel) {
  if (!IsChannel(channel)) return;
  const int slider = ids::SpeedSliderId(channel);
  const int field = ids::SpeedEditId(channel);
  const int n = ReadNumber(view_.Text(field));
  if (TwoState(channel)) {
    view_.SetText(field, kNoSpeedText);
  } else if (n >= channels::kMinSpeed && n <= channels::kMaxSpeed) {
    view_.SetValue(slider, n);
  } else {
    view_.SetText(field, SceneDisplay::Decimal(view_.Value(slider)));
  }
  if (view_.IsChecked(ids::CheckBoxId(channel))) Send(channel);
  display_.StripChanged();
}

void Strips::StepMove(int channel, int step) {
  if (!IsChannel(channel)) return;
  const int slider = ids::PositionSliderId(channel);
  view_.SetValue(slider, view_.Value(slider) + step);
  SliderPositionFunction(channel);
}

int Strips::KeyChannel(int key) {
  for (int i = 0; key > 0 && i < kChannels; ++i) {
    if (key == kUpperKeys[i] || key == kLowerKeys[i]) return i + 1;
  }
  return 0;
}

void Strips::PelkorFrmKeyDown(int key, bool command) {
  if (state_.ScenePanelEnabled && !command && key > 0 && key < 128) {
    for (int i = 0; i < kChannels; ++i) {
      if (key == kUpperKeys[i]) StepMove(i + 1, +kKeyStep);
      if (key == kLowerKeys[i]) StepMove(i + 1, -kKeyStep);
    }
  }
  display_.StripChanged();
}

}  // namespace pelkor::presenter
