#include "ui/widget_dialogs.h"

#include <wx/choicdlg.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/button.h>
#include <wx/progdlg.h>
#include <wx/sizer.h>
#include <wx/stdpaths.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include <array>

#include "audio/sound.h"
#include "ui/game_controller_dialog.h"

#include "text/translate.h"
#include "platform/accessible.h"
namespace pelkor::ui {
namespace {

using presenter::Answer;
using presenter::ChannelDialog;
using presenter::FileDialog;
using presenter::TextDialog;

wxString Wx(const std::string& utf8) {
  return wxString::FromUTF8(utf8);
}

// A text of the window's own, in the chosen language.
wxString Tx(const char* source) {
  return wxString::FromUTF8(text::Tr(source));
}

using text::TrNoop;

// The window's dialogs live hidden between uses. The toolkit ends the event loop when the last
// top-level window that "prevents exit" goes, and a hidden dialog counts as one: the process would
// then outlive its closed window. The window's own dialogs never keep the program running.
template <class Dialog>
class OwnedDialog : public Dialog {
 public:
  using Dialog::Dialog;
  bool ShouldPreventAppExit() const override { return false; }
};

// A text-entry dialog that shows its text selected, so what is typed replaces it.
class TextDialogWindow : public OwnedDialog<wxTextEntryDialog> {
 public:
  using OwnedDialog<wxTextEntryDialog>::OwnedDialog;
  bool TransferDataToWindow() override {
    const bool done = wxTextEntryDialog::TransferDataToWindow();
    if (m_textctrl != nullptr) m_textctrl->SelectAll();
    return done;
  }
};

int Index(TextDialog which) {
  return static_cast<int>(which);
}

// The captions of the text-entry dialogs, in TextDialog order, and the messages above their
// fields (empty: none).
const char* const kTextCaptions[presenter::kTextDialogs] = {
    TrNoop("Wpisz nową nazwę"),
    TrNoop("Wpisz nowy adres ( od 0 do 254 )"),
    TrNoop("Wpisz nazwę dla nowej sceny"),
    TrNoop("Wpisz liczbę powtórzeń ( od 1 do 65535 )"),
    TrNoop("Przesunięcie ścieżki dźwiękowej"),
};
const char* const kTextMessages[presenter::kTextDialogs] = {
    "", "", "", "",
    TrNoop("Sekunda pokazu, w której zaczyna się muzyka; liczba ujemna pomija początek pliku."),
};

const char* const kOpenWildcard = TrNoop("Projekty Pelkor (*.srv)|*.srv|Wszystkie pliki (*)|*");
const char* const kSaveWildcard = TrNoop("Projekty Pelkor (*.srv)|*.srv");

}  // namespace

WidgetDialogs::WidgetDialogs(wxFrame& frame) : frame_(frame) {}

WidgetDialogs::~WidgetDialogs() {
  // The dialogs are the frame's children and go with it; only the progress dialog may be up.
  ProgressHide();
}

wxTextEntryDialog* WidgetDialogs::TextDialogFor(TextDialog which) {
  wxTextEntryDialog*& dialog = text_[Index(which)];
  if (dialog == nullptr) {
    const char* message = kTextMessages[Index(which)];
    dialog = new TextDialogWindow(&frame_, *message ? Tx(message) : wxString(),
                                  Tx(kTextCaptions[Index(which)]), "", wxOK | wxCANCEL | wxCENTRE);
  }
  return dialog;
}

wxFileDialog* WidgetDialogs::FileDialogFor(FileDialog which) {
  wxFileDialog*& dialog = file_[static_cast<int>(which)];
  if (dialog == nullptr) {
    if (which == FileDialog::kSoundtrack) {
      const wxString patterns = audio::SoundFilePatterns();
      dialog = new OwnedDialog<wxFileDialog>(
          &frame_, Tx(TrNoop("Dołącz ścieżkę dźwiękową")), "", "",
          Tx(TrNoop("Pliki dźwiękowe (WAV, FLAC, Ogg, MP3)")) + "|" + patterns + "|" +
              Tx(TrNoop("Wszystkie pliki (*)")) + "|*",
          wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize, "filedlg");
      return dialog;
    }
    const bool open = which == FileDialog::kOpen;
    // Projects first; opening may also take a file named otherwise. No confirmation of its own
    // before replacing a file: the presenter asks, after its ".srv" rule has made the final name.
    dialog =
        new OwnedDialog<wxFileDialog>(&frame_, open ? Tx("Wybierz plik do otwarcia") : Tx("Zapisz jako"), "", "",
                         Tx(open ? kOpenWildcard : kSaveWildcard), open ? wxFD_OPEN : wxFD_SAVE,
                         wxDefaultPosition, wxDefaultSize, "filedlg");
  }
  return dialog;
}

wxMultiChoiceDialog* WidgetDialogs::ChannelDialogFor(ChannelDialog which) {
  wxMultiChoiceDialog*& dialog = channels_[static_cast<int>(which)];
  if (dialog == nullptr) {
    wxArrayString channels;
    for (int channel = 1; channel <= 18; ++channel) {
      channels.Add(Wx(text::Fill(text::Tr("Kanał {0}"), {std::to_string(channel)})));
    }
    const char* caption = which == ChannelDialog::kInverted
                              ? TrNoop("Wybierz kanały, które mają być odwrócone")
                          : which == ChannelDialog::kBinary
                              ? TrNoop("Wybierz kanały, które mają być dwustanowe (binarne)")
                              : TrNoop("Wybierz kanały do nagrania");
    dialog = new OwnedDialog<wxMultiChoiceDialog>(&frame_, "", Tx(caption), channels, wxCHOICEDLG_STYLE);
  }
  return dialog;
}

std::optional<std::string> WidgetDialogs::AskText(TextDialog which) {
  wxTextEntryDialog* dialog = TextDialogFor(which);
  if (dialog->ShowModal() != wxID_OK) return std::nullopt;
  return std::string(dialog->GetValue().utf8_str());
}

void WidgetDialogs::SetDialogText(TextDialog which, const std::string& text) {
  TextDialogFor(which)->SetValue(Wx(text));
}

std::optional<std::string> WidgetDialogs::AskFile(FileDialog which,
                                                  const presenter::FileStart& start) {
  wxFileDialog* dialog = FileDialogFor(which);
  dialog->SetDirectory(start.folder.empty() ? wxStandardPaths::Get().GetDocumentsDir()
                                            : Wx(start.folder));
  // An open dialog given no name would select the folder itself, in its parent: it is only told
  // the folder. A save dialog's field is emptied.
  if (!start.name.empty() || which == FileDialog::kSave) dialog->SetFilename(Wx(start.name));
  if (dialog->ShowModal() != wxID_OK) return std::nullopt;
  return std::string(dialog->GetPath().utf8_str());
}

std::optional<std::vector<int>> WidgetDialogs::AskChannels(ChannelDialog which,
                                                           const std::vector<int>& ticked) {
  wxMultiChoiceDialog* dialog = ChannelDialogFor(which);
  wxArrayInt selections;
  for (int index : ticked) selections.Add(index);
  dialog->SetSelections(selections);
  if (dialog->ShowModal() != wxID_OK) {
    dialog->SetSelections(selections);  // the abandoned ticks are not kept
    return std::nullopt;
  }
  std::vector<int> chosen;
  for (int index : dialog->GetSelections()) chosen.push_back(index);
  return chosen;
}

std::optional<WidgetDialogs::ChannelNames> WidgetDialogs::AskChannelNames(
    const ChannelNames& names) {
  wxDialog dialog(&frame_, wxID_ANY, Tx("Nazwy kanałów"));
  auto* grid = new wxFlexGridSizer(2, wxSize(8, 4));
  std::array<wxTextCtrl*, channels::kChannelCount> fields{};
  for (int channel = 1; channel <= channels::kChannelCount; ++channel) {
    const auto i = static_cast<std::size_t>(channel - 1);
    const wxString label = Wx(text::Fill(text::Tr("Kanał {0}"), {std::to_string(channel)}));
    grid->Add(new wxStaticText(&dialog, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    fields[i] = new wxTextCtrl(&dialog, wxID_ANY, Wx(names[i]), wxDefaultPosition, wxSize(200, -1));
    platform::SetAccessibleName(*fields[i], label);
    grid->Add(fields[i], 1, wxEXPAND);
  }
  auto* buttons = new wxStdDialogButtonSizer();
  buttons->AddButton(new wxButton(&dialog, wxID_OK, Tx("OK")));
  buttons->AddButton(new wxButton(&dialog, wxID_CANCEL, Tx("Anuluj")));
  buttons->Realize();
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(grid, 1, wxALL | wxEXPAND, 10);
  column->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 10);
  dialog.SetSizerAndFit(column);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  ChannelNames chosen;
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    chosen[i] = std::string(fields[i]->GetValue().utf8_str());
  }
  return chosen;
}

std::optional<scenes::GamepadMapping> WidgetDialogs::AskGameController(
    const scenes::GamepadMapping& mapping, const std::vector<std::string>& devices) {
  return AskGameControllerMapping(frame_, mapping, devices);
}

Answer WidgetDialogs::Message(const std::string& text, const std::string& caption, int style,
                              bool parented) {
  wxMessageDialog box(parented ? &frame_ : nullptr, Wx(text), Wx(caption), style | wxCENTRE);
  // The buttons speak the window's language, whatever the toolkit's catalogues hold.
  if (style & wxYES_NO) {
    if (style & wxCANCEL) {
      box.SetYesNoCancelLabels(Tx("Tak"), Tx("Nie"), Tx("Anuluj"));
    } else {
      box.SetYesNoLabels(Tx("Tak"), Tx("Nie"));
    }
  } else if (style & wxCANCEL) {
    box.SetOKCancelLabels(Tx("OK"), Tx("Anuluj"));
  }
  switch (box.ShowModal()) {
    case wxID_YES:
      return Answer::kYes;
    case wxID_NO:
      return Answer::kNo;
    case wxID_CANCEL:
      return Answer::kCancel;
    default:
      return Answer::kOk;
  }
}

void WidgetDialogs::Notice(const std::string& text, const std::string& caption) {
  if (notice_ == nullptr) {
    notice_ = new OwnedDialog<wxDialog>(&frame_, wxID_ANY, Wx(caption), wxDefaultPosition,
                                        wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
    auto* column = new wxBoxSizer(wxVERTICAL);
    notice_text_ = new wxStaticText(notice_, wxID_ANY, wxString());
    column->Add(notice_text_, 1, wxALL | wxEXPAND, 12);
    // A modeless dialog's OK only hides it; the next notice shows it again.
    column->Add(new wxButton(notice_, wxID_OK, Tx("OK")), 0, wxALL | wxALIGN_RIGHT, 8);
    notice_->SetSizer(column);
  }
  notice_->SetTitle(Wx(caption));
  notice_text_->SetLabel(Wx(text));
  notice_text_->Wrap(440);
  notice_->GetSizer()->Fit(notice_);
  wxDialog* notice = notice_;
  const auto show = [notice] {
    notice->CentreOnParent();
    notice->Show();
    notice->Raise();
  };
  if (frame_.IsShown()) {
    show();
  } else {
    // Start-up: the window is not up yet, and is not to wait for the notice.
    frame_.CallAfter(show);
  }
}

std::string WidgetDialogs::NoticeText() const {
  return notice_text_ ? std::string(notice_text_->GetLabel().utf8_str()) : std::string();
}

void WidgetDialogs::ProgressShow(const std::string& title, const std::string& message, int total,
                                 bool cancellable) {
  if (updating_) {
    // What the update let run asks for another dialog: it comes once the update is over.
    pending_ = Pending{Shown{title, message, total, cancellable}, std::nullopt};
    return;
  }
  ProgressHide();
  progress_message_ = Wx(message);
  // Modeless: the window stays live while the work it reports steps on from the event loop. The
  // time left is the presenter's (it knows the pacing), shown in the detail line.
  int style = wxPD_AUTO_HIDE;
  if (cancellable) style |= wxPD_CAN_ABORT;
  progress_pulsing_ = total <= 0;
  progress_ =
      new OwnedDialog<wxProgressDialog>(Wx(title), progress_message_, total > 0 ? total : 100, &frame_, style);
  if (progress_pulsing_) progress_->Pulse();
}

bool WidgetDialogs::ProgressUpdate(int done, const std::string& detail) {
  if (updating_) {
    if (pending_) pending_->update = std::make_pair(done, detail);
    return true;
  }
  if (progress_ == nullptr) return true;
  const wxString message =
      detail.empty() ? progress_message_ : progress_message_ + "\n" + Wx(detail);
  updating_ = true;
  const bool going_on = progress_pulsing_
                            ? progress_->Pulse(message)
                            : progress_->Update(std::min(done, progress_->GetRange()), message);
  updating_ = false;
  if (pending_) {
    const Pending pending = *pending_;
    pending_.reset();
    ProgressHide();
    if (pending.show) {
      const Shown& shown = *pending.show;
      ProgressShow(shown.title, shown.message, shown.total, shown.cancellable);
    }
    if (pending.update) ProgressUpdate(pending.update->first, pending.update->second);
    return true;
  }
  return going_on;
}

void WidgetDialogs::ProgressHide() {
  if (updating_) {
    pending_ = Pending{std::nullopt, std::nullopt};
    return;
  }
  if (progress_ == nullptr) return;
  // Deleted now, not at the loop's next turn (Destroy): the dialog gives the window back its
  // enabled state as it goes, and a dialog shown next in its place must find it given back
  // already, or the old one would enable the window under the new one.
  delete progress_;
  progress_ = nullptr;
}

}  // namespace pelkor::ui
