#include "presenter/controller_settings.h"

#include <optional>
#include <string>

#include "link/protocol.h"
#include "presenter/ids.h"

namespace pelkor::presenter {

namespace {

constexpr int kMinRepeat = 1;
constexpr int kButtonRam = 0;
constexpr int kButtonRom = 1;

}  // namespace

std::optional<int> ParseDialogNumber(const std::string& text, int min, int max) {
  if (text.empty()) return std::nullopt;
  std::size_t i = 0;
  bool negative = false;
  if (text[0] == '+' || text[0] == '-') {
    negative = text[0] == '-';
    i = 1;
  }
  // Accumulated with a ceiling so that no length of digits can overflow: past the range's edge
  // the exact value no longer matters, only that it is out of range.
  long long value = 0;
  constexpr long long kCeiling = 1LL << 40;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    if (value < kCeiling) value = value * 10 + (c - '0');
  }
  if (negative) value = -value;
  if (value < min || value > max) return std::nullopt;
  return static_cast<int>(value);
}

int RateMenuId(int code) {
  static constexpr int kIds[kRateCodes] = {
      ids::kMenuBaud2400,  ids::kMenuBaud4800,  ids::kMenuBaud9600,  ids::kMenuBaud19200,
      ids::kMenuBaud38400, ids::kMenuBaud57600, ids::kMenuBaud115200};
  return code >= 0 && code < kRateCodes ? kIds[code] : -1;
}

int ControllerSettings::RateItemInForce() const {
  return RateMenuId(link::BaudRateCode(session_.BaudRate()));
}

int ControllerSettings::ButtonItemInForce() const {
  return state_.ButtonSource == kButtonRom ? ids::kMenuUserButtonROM : ids::kMenuUserButtonRAM;
}

void ControllerSettings::MenuChangeBoudRate(int code) {
  const int rate = link::BaudRateForCode(code);
  if (rate < 0) return;
  link::SetBaudRate(port_, code);
  // The session lets the command leave at the old rate before the line speed changes.
  session_.SetBaudRate(rate);
}

void ControllerSettings::MenuDafaultBoudRate() {
  view_.MenuCheck(RateMenuId(kDefaultRateCode), true);
  // Whatever rate the controller runs at, one of these commands reaches it at that rate.
  for (int code = 0; code < kRateCodes; ++code) {
    session_.SetBaudRate(link::BaudRateForCode(code));
    link::SetBaudRate(port_, kDefaultRateCode);
  }
  session_.SetBaudRate(link::BaudRateForCode(kDefaultRateCode));
}

std::optional<int> ControllerSettings::AskNumber(TextDialog which, int min, int max) {
  for (;;) {
    const std::optional<std::string> text = dialogs_.AskText(which);
    if (!text) return std::nullopt;
    if (const std::optional<int> value = ParseDialogNumber(*text, min, max)) return value;
    // The entry is not explained; the dialog simply comes back holding it for correction.
    dialogs_.SetDialogText(which, *text);
  }
}

void ControllerSettings::MenuSetDeviceAddress() {
  const std::optional<int> address = AskNumber(TextDialog::kAddress, 0, link::kMaxAddress);
  // The new address is the controller's alone: no scene or field follows it.
  if (address) link::SetAddres(port_, *address);
  view_.FocusFrame();
}

void ControllerSettings::SendButtonSource(int source) {
  // The push-button settings travel together, so a source needs a count: 1 when none was set.
  if (state_.ButtonRepeatCount == 0) state_.ButtonRepeatCount = 1;
  state_.ButtonSource = source;
  link::SetButtonConfig(port_, state_.ButtonRepeatCount, state_.ButtonSource);
}

void ControllerSettings::MenuUserButtonRAM() {
  SendButtonSource(kButtonRam);
}

void ControllerSettings::MenuUserButtonROM() {
  SendButtonSource(kButtonRom);
}

void ControllerSettings::MenuUserButtonRepeat() {
  const std::optional<int> count = AskNumber(TextDialog::kRepeat, kMinRepeat, link::kMaxCount);
  if (count) {
    link::SetButtonConfig(port_, *count, state_.ButtonSource);
    state_.ButtonRepeatCount = *count;
  }
  view_.FocusFrame();
}

}  // namespace pelkor::presenter
