#include "text/translate.h"
#include "presenter/upload.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "exec/program_compiler.h"
#include "presenter/closing.h"

namespace pelkor::presenter {

namespace {

using exec::Clock;
using exec::ProgramMemory;
using exec::UploadPhase;
using exec::UploadStatus;

const char* const kWaitTitle = text::TrNoop("Proszę czekać");
const char* const kErasingRom = text::TrNoop("Trwa kasowanie pamięci EEPROM");
const char* const kErasingRam = text::TrNoop("Trwa kasowanie pamięci RAM");
const char* const kProgrammingRom = text::TrNoop("Trwa programowanie pamięci EEPROM");
const char* const kProgrammingRam = text::TrNoop("Trwa programowanie pamięci RAM");
const char* const kPortErrorCaption = text::TrNoop("Błąd portu szeregowego");
const char* const kPortNotOpen =
    text::TrNoop("Port szeregowy nie jest otwarty: do sterownika nic nie zostało wysłane.");
const char* const kPortFailedErasing =
    text::TrNoop("Port szeregowy przestał działać w trakcie kasowania pamięci sterownika.");
const char* const kPortFailedProgramming =
    text::TrNoop("Port szeregowy przestał działać w trakcie programowania: pamięć sterownika może zawierać "
    "niepełny program. Gdy port znów zadziała, wyczyść tę pamięć.");

const char* const kCancelledCaption = text::TrNoop("Programowanie przerwane");

// While the window waits for the upload's closing steps before it closes.
const char* const kClosingTakesBack = text::TrNoop(
    "Zapisywanie programu przerwane: pamięć {0} sterownika jest\nkasowana, żeby nie został w niej "
    "program w połowie.\nOkno zamknie się, gdy to się skończy.");
const char* const kClosingErases =
    text::TrNoop("Trwa kasowanie pamięci {0} sterownika.\nOkno zamknie się, gdy to się skończy.");

const char* const kMayCloseProgram = text::TrNoop(
    "Trwa zapisywanie programu do pamięci {0} sterownika.\n\nPrzerwać je i zamknąć okno? "
    "Przerwany program zostanie usunięty z pamięci, a okno zamknie się, gdy to się skończy.");
const char* const kMayCloseErase = text::TrNoop(
    "Trwa kasowanie pamięci {0} sterownika i nie można go przerwać.\n\nZamknąć okno, gdy się "
    "skończy?");

const char* MemoryName(ProgramMemory memory) {
  return memory == ProgramMemory::kRom ? "EEPROM" : "RAM";
}

// The sentence after a cancel: which memory of which controllers the cancel left empty, e.g.
// "Pamięć EEPROM sterowników o adresach 0, 3 i 5 jest teraz pusta."
std::string ErasedText(ProgramMemory memory, const std::vector<int>& addresses) {
  std::string list;
  for (std::size_t i = 0; i < addresses.size(); ++i) {
    if (i > 0) list += i + 1 == addresses.size() ? text::Tr(" i ") : ", ";
    list += std::to_string(addresses[i]);
  }
  return text::Fill(addresses.size() == 1
                        ? text::Tr("Pamięć {0} sterownika o adresie {1} jest teraz pusta.")
                        : text::Tr("Pamięć {0} sterowników o adresach {1} jest teraz pusta."),
                    {MemoryName(memory), list});
}

// A RAM upload shorter than this runs to its end within the command, without a dialog.
constexpr auto kDialogThreshold = std::chrono::seconds(1);
// How much line time may be handed to the driver ahead of the line.
constexpr auto kLineLead = std::chrono::milliseconds(40);
// One event runs steps for at most this long, or this many, before the loop has its turn again.
constexpr auto kEventBudget = std::chrono::milliseconds(15);
constexpr int kMaxStepsPerEvent = 64;

// "m:ss", or "h:mm:ss" from an hour on; seconds rounded up, so 0:00 only when nothing is left.
std::string Clockface(Clock::Duration left) {
  const long long total =
      std::chrono::ceil<std::chrono::seconds>(std::max(left, Clock::Duration::zero())).count();
  char text[32];
  if (total >= 3600) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60,
                  total % 60);
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld", total / 60, total % 60);
  }
  return text;
}

std::string Detail(const exec::UploadProgress& progress) {
  std::string detail;
  if (progress.phase == UploadPhase::kProgramming) {
    detail = text::Fill(text::Tr("Rekordy: {0} / {1}, pozostało {2}"),
                        {std::to_string(progress.done), std::to_string(progress.total),
                         Clockface(progress.remaining)});
  } else {
    detail = text::Fill(text::Tr("Pozostało {0}"), {Clockface(progress.remaining)});
  }
  return detail;
}

}  // namespace

// The port as the upload sees it: every byte passes through to the real port, and is counted on
// a line that carries `baud` bits a second, so the window can keep the driver's queue short.
class Upload::LinePacer : public link::Port {
 public:
  LinePacer(link::Port& port, Clock& clock) : port_(port), clock_(clock) {}

  void Reset(int baud) {
    baud_ = baud;
    clear_at_ = clock_.Now();
    sent_ = 0;
  }
  // The moment the line will have room for more: when what was handed over is within the lead.
  Clock::TimePoint RoomAt() const { return clear_at_ - kLineLead; }
  std::size_t Sent() const { return sent_; }

  bool OpenCOM(const std::string& name, int baud) override { return port_.OpenCOM(name, baud); }
  void CloseCOM() override { port_.CloseCOM(); }
  void SendByte(int value) override {
    const std::uint8_t byte = static_cast<std::uint8_t>(value);
    SendFrame(&byte, 1);
  }
  void SendFrame(const std::uint8_t* data, std::size_t size) override {
    clear_at_ = std::max(clear_at_, clock_.Now()) + exec::LineTime(size, baud_);
    sent_ += size;
    port_.SendFrame(data, size);
  }
  bool Drain() override {
    const bool drained = port_.Drain();
    if (drained) clear_at_ = std::min(clear_at_, clock_.Now());
    return drained;
  }
  bool IsOpen() const override { return port_.IsOpen(); }
  std::string LastError() const override { return port_.LastError(); }
  int LastErrorCode() const override { return port_.LastErrorCode(); }

 private:
  link::Port& port_;
  Clock& clock_;
  int baud_ = 9600;
  Clock::TimePoint clear_at_{};
  std::size_t sent_ = 0;
};

Upload::Upload(WindowState& state, MainView& view, Dialogs& dialogs, link::Port& port,
               PortSession& session, Timer& work_timer, exec::Clock& clock)
    : state_(state),
      view_(view),
      dialogs_(dialogs),
      port_(port),
      session_(session),
      work_timer_(work_timer),
      clock_(clock),
      pacer_(std::make_unique<LinePacer>(port, clock)) {}

Upload::~Upload() = default;

bool Upload::PortReady() {
  if (Busy()) return false;
  if (port_.IsOpen()) return true;
  dialogs_.Message(text::Tr(kPortNotOpen), text::Tr(kPortErrorCaption), style::kOk | style::kIconError);
  view_.FocusFrame();
  return false;
}

void Upload::MenuEraseMemory() {
  if (!PortReady()) return;
  Run(exec::UploadSequence::EraseMemory(*pacer_, clock_, ProgramMemory::kRam,
                                        {{}, {}, session_.BaudRate()}));
}

void Upload::MenuEraseAndProgramMemory() {
  if (!PortReady()) return;
  Run(exec::UploadSequence::EraseAndProgram(
      *pacer_, clock_,
      exec::CompileProgram(state_.Scenes.Table(), state_.Options, ProgramMemory::kRam),
      {{}, {}, session_.BaudRate()}));
}

void Upload::MenuEraseROM() {
  if (!PortReady()) return;
  Run(exec::UploadSequence::EraseMemory(*pacer_, clock_, ProgramMemory::kRom,
                                        {{}, {}, session_.BaudRate()}));
}

void Upload::MenuEraseAndProgramROM() {
  if (!PortReady()) return;
  Run(exec::UploadSequence::EraseAndProgram(
      *pacer_, clock_,
      exec::CompileProgram(state_.Scenes.Table(), state_.Options, ProgramMemory::kRom),
      {{}, {}, session_.BaudRate()}));
}

void Upload::Run(exec::UploadSequence sequence) {
  pacer_->Reset(session_.BaudRate());
  closing_ = false;
  taken_back_ = false;
  sequence_.emplace(std::move(sequence));
  session_.Hold(PortSession::Holder::kUpload);
  shown_ = Shown::kNone;
  const bool rom = sequence_->Memory() == ProgramMemory::kRom;
  // An erase alone cannot be called back; every upload of a program can.
  cancellable_ = sequence_->Operation() != exec::UploadOperation::kEraseMemory;
  dialog_wanted_ = rom || sequence_->Progress().remaining > kDialogThreshold;
  if (!dialog_wanted_) {
    // Over within a second: the window would only flicker a dialog.
    sequence_->RunToEnd();
    Finish(true);
    return;
  }
  StepWork();
}

void Upload::StepWork() {
  if (!sequence_) return;
  const Clock::TimePoint started = clock_.Now();
  for (int steps = 0; steps < kMaxStepsPerEvent && !sequence_->Done(); ++steps) {
    const Clock::TimePoint now = clock_.Now();
    if (sequence_->Due() > now || pacer_->RoomAt() > now) break;
    if (steps > 0 && now - started >= kEventBudget) break;
    sequence_->Step();
  }
  if (sequence_->Done()) {
    // The dialog up shows the last records reach the total before it goes.
    if (shown_ != Shown::kNone) {
      const exec::UploadProgress& progress = sequence_->Progress();
      dialogs_.ProgressUpdate(static_cast<int>(progress.done), Detail(progress));
    }
    return Finish(true);
  }
  ShowProgress();
  if (sequence_->Done()) return Finish(true);
  ArmTimer();
}

void Upload::ShowProgress() {
  const exec::UploadProgress& progress = sequence_->Progress();
  const Shown phase =
      progress.phase == UploadPhase::kErasing ? Shown::kErasing : Shown::kProgramming;
  if (phase != shown_) {
    const bool rom = sequence_->Memory() == ProgramMemory::kRom;
    const char* message = phase == Shown::kErasing ? (rom ? kErasingRom : kErasingRam)
                                                   : (rom ? kProgrammingRom : kProgrammingRam);
    std::string shown = text::Tr(message);
    if (closing_) {
      shown = text::Fill(text::Tr(taken_back_ ? kClosingTakesBack : kClosingErases),
                         {MemoryName(sequence_->Memory())});
    }
    dialogs_.ProgressShow(text::Tr(closing_ ? kClosingCaption : kWaitTitle), shown,
                          static_cast<int>(progress.total), cancellable_);
    shown_ = phase;
  }
  if (!dialogs_.ProgressUpdate(static_cast<int>(progress.done), Detail(progress)) && cancellable_) {
    // What follows a cancel (the end marker, the erase) cannot itself be cancelled.
    cancellable_ = false;
    taken_back_ = true;
    sequence_->Cancel();
  }
}

void Upload::ArmTimer() {
  work_timer_.StartOnce(
      exec::TimerMilliseconds(std::max(sequence_->Due(), pacer_->RoomAt()), clock_.Now()));
}

void Upload::Finish(bool report) {
  const exec::UploadResult result = sequence_->Result();
  const ProgramMemory memory = sequence_->Memory();
  sequence_.reset();
  work_timer_.Stop();
  if (shown_ != Shown::kNone) dialogs_.ProgressHide();
  shown_ = Shown::kNone;
  session_.Release(PortSession::Holder::kUpload);
  if (report && result.status == UploadStatus::kPortFailed) {
    const std::string text =
        std::string(text::Tr(result.records_sent > 0 ? kPortFailedProgramming : kPortFailedErasing)) +
        "\n(" + result.error + ")";
    dialogs_.Message(text, text::Tr(kPortErrorCaption), style::kOk | style::kIconError);
  }
  // A window that closes has nothing more to say about what was erased.
  if (report && !closing_ && result.status == UploadStatus::kCancelled && !result.erased.empty()) {
    // A cancel takes back the whole upload: the user must not expect the old program, nor part
    // of the new one, to be there to start.
    dialogs_.Message(ErasedText(memory, result.erased), text::Tr(kCancelledCaption),
                     style::kOk | style::kIconInformation);
  }
  view_.FocusFrame();
}

bool Upload::MayClose() {
  if (!sequence_) return true;
  // What a cancel pressed earlier left running is taken back already: only its end is waited for.
  const char* question = cancellable_ ? kMayCloseProgram : kMayCloseErase;
  return dialogs_.Message(text::Fill(text::Tr(question), {MemoryName(sequence_->Memory())}),
                          text::Tr(kClosingCaption), style::kYesNo | style::kIconQuestion) ==
         Answer::kYes;
}

void Upload::CloseSoon() {
  if (!sequence_) return;
  closing_ = true;
  if (cancellable_) {
    cancellable_ = false;
    taken_back_ = true;
    sequence_->Cancel();
  }
  // The dialog comes again, saying why the window waits, and without its Cancel.
  shown_ = Shown::kNone;
  ShowProgress();
}

void Upload::FinishNow() {
  if (!sequence_) return;
  sequence_->Cancel();
  sequence_->RunToEnd();
  Finish(false);
}

}  // namespace pelkor::presenter
