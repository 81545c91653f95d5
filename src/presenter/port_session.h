#pragma once
// The port session: the one owner of the serial port. It alone chooses the device, opens and
// closes it and sets its line speed; it holds the "Wysyłaj sygnał" switch and knows who has the
// port to themselves ("busy": an upload or a playback). Every family sends through the port it
// was given, but none opens or closes it: they ask the session.
//
// Guarantees:
//  - The port is open only while the signal is on: choosing a port or a line speed while it is
//    off only remembers the choice; switching it on opens the device chosen at the speed chosen.
//  - A port that cannot be opened (at start-up, from the port menu, after a rate change, when the
//    signal is switched on) is reported in a notice that does not wait for an answer, naming the
//    device and the reason in Polish; the program goes on with no port open. The placeholder
//    "Brak Portu COM" is no device and is never reported.
//  - A port that fails while open (adapter unplugged, a line that stops) is closed by the port
//    itself; the session reports it once, at the first CheckLine() after the failure, and forgets
//    it: choosing the port again from the menu opens it anew. While an upload holds the port the
//    upload reports the failure itself, and the session stays silent.
//  - The port menu ticks the port chosen, and no item while the chosen port is lost: from the
//    failure until the port is chosen again or opens again (the signal switched on, a new line
//    speed). Choosing a port, the one in force included, always reaches ChoosePort.
//  - Bytes already sent leave the line at the old speed before the port is reopened at a new one.
//  - Every change of the device chosen or of whether it is open (start-up, a choice, a new line
//    speed, the signal switched, a failure found, the close) is told to SubscribePort's
//    subscribers once the session stands in its new state.

#include <array>
#include <string>
#include <utility>

#include "link/port.h"
#include "link/port_list.h"
#include "presenter/dialogs.h"
#include "presenter/main_view.h"
#include "scenes/publisher.h"
#include "text/translate.h"

namespace pelkor::presenter {

// The port item label and port name used when the system has no serial port at all.
inline constexpr const char* kNoPortName = text::TrNoop("Brak Portu COM");
// The line speed the port is opened with at start-up.
constexpr int kStartBaudRate = 9600;
// The caption of the session's notices.
inline constexpr const char* kPortNoticeCaption = text::TrNoop("Port szeregowy");

// Why `name` could not be used, in Polish, from the port's failure code (an errno value) and its
// own text; a permission failure names the `dialout` group the user must join.
std::string PortFailureText(const std::string& name, int code, const std::string& detail,
                            bool while_open);

class PortSession {
 public:
  // Who has the port and the scene list to themselves.
  enum class Holder { kNone, kUpload, kPlayback };

  PortSession(MainView& view, Dialogs& dialogs, link::Port& port, link::PortEnumerator enumerate)
      : view_(view), dialogs_(dialogs), port_(port), enumerate_(std::move(enumerate)) {}

  // Enumerates the ports, relabels or removes the ten port items, ticks the first, and opens the
  // first port at 9600 ("Brak Portu COM" when there is none).
  void StartUp();
  // Port item k (0..9) becomes the device; opened at the speed in use while the signal is on.
  void ChoosePort(int k);
  // The line speed becomes `baud`; the port reopens at it while the signal is on. Bytes sent
  // before have left the line at the old speed first.
  void SetBaudRate(int baud);
  // "Wysyłaj sygnał": on opens the chosen device at the chosen speed (true when it is open
  // afterwards); off closes it.
  bool SetSignal(bool on);
  // The window is closing: the port is closed.
  void Close();
  // Reports, once, a port that has failed since it was opened, and takes the tick off its item.
  // True when it found the failure now, whoever held the port: what the line was carrying (a
  // show) is to stop.
  bool CheckLine();
  // The port menu's ticks as the session stands: the chosen port's item alone, or none while it
  // is lost. For a choice that was refused after the menu had ticked it.
  void ShowChoice();

  // Busy: the holder has the port and the scene list until it releases them.
  void Hold(Holder holder) { holder_ = holder; }
  void Release(Holder holder);
  Holder HeldBy() const { return holder_; }
  bool Busy() const { return holder_ != Holder::kNone; }

  bool SignalOn() const { return signal_; }
  bool IsOpen() const { return port_.IsOpen(); }
  const std::string& CurrentPort() const { return current_; }
  int CurrentPortItem() const { return item_; }
  const std::array<std::string, link::PortList::kMaxKept>& ComPorts() const { return ports_; }
  int ComPortCount() const { return count_; }
  int BaudRate() const { return baud_; }
  // `callback` is told each new line speed SetBaudRate puts in force (the figures that depend on
  // it follow without asking).
  [[nodiscard]] scenes::Subscription SubscribeBaudRate(std::function<void(const int&)> callback) {
    return rate_changed_.Subscribe(std::move(callback));
  }
  // `callback` is told each change of the device chosen or of whether it is open; the message is
  // whether it is open now.
  [[nodiscard]] scenes::Subscription SubscribePort(std::function<void(const bool&)> callback) {
    return port_changed_.Subscribe(std::move(callback));
  }
  // How many times the session has opened the port: a new count means a line on which nothing
  // has been sent yet, so where the servos stand is unknown.
  unsigned long Opens() const { return opens_; }

 private:
  // Opens the chosen device at the chosen speed, reporting a failure.
  bool Open();
  void Report(const std::string& text);
  // The open port has failed: no longer expected open, and no longer ticked.
  void Lost();
  // Tells the port's subscribers how it stands.
  void Changed() { port_changed_.Publish(port_.IsOpen()); }

  MainView& view_;
  Dialogs& dialogs_;
  link::Port& port_;
  link::PortEnumerator enumerate_;

  std::array<std::string, link::PortList::kMaxKept> ports_{};
  int count_ = 0;
  std::string current_;
  int item_ = 0;
  int baud_ = kStartBaudRate;
  bool signal_ = true;
  // The session opened the port and has not seen it close: a closed port is then a failure.
  bool expect_open_ = false;
  // The chosen port failed while open and has not been opened since.
  bool lost_ = false;
  Holder holder_ = Holder::kNone;
  unsigned long opens_ = 0;
  scenes::Publisher<int> rate_changed_;
  scenes::Publisher<bool> port_changed_;
};

}  // namespace pelkor::presenter
