#include "presenter/port_session.h"

#include <cerrno>

#include "presenter/ids.h"
#include "text/translate.h"

namespace pelkor::presenter {

namespace {

// The code is tested first and `detail` is used only when no code matches, so EBUSY gives the busy
// sentence whatever the port's own text says.
std::string Reason(int code, const std::string& detail) {
  if (code == EACCES || code == EPERM) {
    return text::Tr(
        "brak uprawnień do urządzenia. Użytkownik musi należeć do grupy dialout (polecenie "
        "„sudo usermod -aG dialout $USER”, a potem ponowne zalogowanie)");
  }
  if (code == EBUSY || code == EWOULDBLOCK || code == EAGAIN) {
    return text::Tr("port jest zajęty przez inny program");
  }
  if (code == ENOENT || code == ENODEV || code == ENXIO) {
    return text::Tr("urządzenie nie istnieje (czy adapter jest podłączony?)");
  }
  if (code == EIO) return text::Tr("błąd wejścia-wyjścia (czy adapter nie został odłączony?)");
  if (code == ENOTTY) return text::Tr("to urządzenie nie jest portem szeregowym");
  if (code == EINVAL) return text::Tr("port nie obsługuje tej szybkości transmisji");
  if (code == ETIMEDOUT) return text::Tr("linia przestała nadawać");
  return detail.empty() ? std::string(text::Tr("nieznany błąd"))
                        : text::Fill(text::Tr("nieznany błąd ({0})"), {detail});
}

}  // namespace

std::string PortFailureText(const std::string& name, int code, const std::string& detail,
                            bool while_open) {
  if (while_open) {
    return text::Fill(text::Tr("Port szeregowy {0} przestał działać i został zamknięty: {1}.\n"
                               "Gdy znów będzie dostępny, wybierz go ponownie w menu „Port COM”."),
                      {name, Reason(code, detail)});
  }
  return text::Fill(text::Tr("Nie można otworzyć portu szeregowego {0}: {1}.\nProgram działa "
                             "dalej bez portu: polecenia nie docierają do sterownika."),
                    {name, Reason(code, detail)});
}

void PortSession::StartUp() {
  link::PortList found = enumerate_ ? enumerate_() : link::PortList{};
  ports_.fill(std::string());
  for (std::size_t k = 0; k < found.names.size() && k < ports_.size(); ++k) {
    ports_[k] = found.names[k];
  }
  count_ = found.count;
  baud_ = kStartBaudRate;
  // The menu always keeps one item, even for a list that counts ports but names none.
  if (count_ == 0 || ports_[0].empty()) ports_[0] = text::Tr(kNoPortName);
  current_ = ports_[0];
  item_ = 0;
  lost_ = false;
  ShowChoice();
  for (int k = 0; k < ids::kPortMenuItems; ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (!ports_[i].empty()) {
      view_.MenuSetLabel(ids::PortMenuId(k), ports_[i]);
      // What the adapter says it is, so two adapters can be told apart.
      if (i < found.descriptions.size() && !found.descriptions[i].empty()) {
        view_.MenuSetHelp(ids::PortMenuId(k), found.descriptions[i]);
      }
    } else {
      view_.MenuRemove(ids::PortMenuId(k));
    }
  }
  Open();
  Changed();
}

void PortSession::ChoosePort(int k) {
  if (k < 0 || k >= ids::kPortMenuItems) return;
  port_.CloseCOM();
  expect_open_ = false;
  current_ = ports_[static_cast<std::size_t>(k)];
  item_ = k;
  lost_ = false;
  ShowChoice();
  // The speed chosen from the menu stays; only the device changes.
  Open();
  Changed();
}

void PortSession::SetBaudRate(int baud) {
  // What was sent at the old speed must have left the line before the speed changes.
  port_.Drain();
  port_.CloseCOM();
  expect_open_ = false;
  const bool changed = baud != baud_;
  baud_ = baud;
  Open();
  Changed();
  if (changed) rate_changed_.Publish(baud_);
}

bool PortSession::SetSignal(bool on) {
  signal_ = on;
  bool open = false;
  if (on) {
    open = Open();
  } else {
    port_.CloseCOM();
    expect_open_ = false;
  }
  Changed();
  return open;
}

void PortSession::Close() {
  port_.CloseCOM();
  expect_open_ = false;
  Changed();
}

bool PortSession::CheckLine() {
  if (!expect_open_ || port_.IsOpen()) return false;
  Lost();
  // An upload that loses the port says so itself, with what it means for the controller.
  if (holder_ != Holder::kUpload) {
    Report(PortFailureText(current_, port_.LastErrorCode(), port_.LastError(), true));
  }
  return true;
}

void PortSession::ShowChoice() {
  // The items are ticked one by one, not by a radio group: a toolkit's radio group keeps one item
  // ticked whatever happens, and a click on the ticked item would reach no handler.
  for (int k = 0; k < ids::kPortMenuItems; ++k) {
    // Start-up removes the items no port stands for.
    if (ports_[static_cast<std::size_t>(k)].empty()) continue;
    view_.MenuCheck(ids::PortMenuId(k), k == item_ && !lost_);
  }
}

void PortSession::Release(Holder holder) {
  if (holder_ != holder) return;
  if (holder == Holder::kUpload && expect_open_ && !port_.IsOpen()) Lost();
  holder_ = Holder::kNone;
}

void PortSession::Lost() {
  expect_open_ = false;
  lost_ = true;
  ShowChoice();
  Changed();
}

bool PortSession::Open() {
  if (!signal_) return false;
  expect_open_ = port_.OpenCOM(current_, baud_);
  if (expect_open_) ++opens_;
  if (expect_open_ && lost_) {
    lost_ = false;
    ShowChoice();
  }
  if (!expect_open_ && current_ != text::Tr(kNoPortName)) {
    Report(PortFailureText(current_, port_.LastErrorCode(), port_.LastError(), false));
  }
  return expect_open_;
}

void PortSession::Report(const std::string& text) {
  dialogs_.Notice(text, text::Tr(kPortNoticeCaption));
}

}  // namespace pelkor::presenter
