// An upload from the real window: the progress dialog is up and the window is held while it
// runs, its Cancel button reaches the upload, and the window then says the memory is empty; the
// window's close button meanwhile asks, says why the window waits, and the window then closes.

#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/progdlg.h>

#include <chrono>
#include <string>
#include <vector>

#include "dialog_script.h"
#include "presenter/ids.h"
#include "window_fixture.h"

namespace pelkor::test {
namespace {

using UploadWindowTest = WindowTest;

wxProgressDialog* ProgressDialog() {
  for (wxWindow* window : wxTopLevelWindows) {
    if (auto* dialog = dynamic_cast<wxProgressDialog*>(window)) {
      if (dialog->IsShown()) return dialog;
    }
  }
  return nullptr;
}

TEST_F(UploadWindowTest, CancelDuringTheEraseSendsNoProgram) {
  pty_.Clear();
  wxCommandEvent menu(wxEVT_MENU, ids::kMenuEraseAndProgramROM);
  menu.SetEventObject(frame_);
  frame_->ProcessWindowEvent(menu);
  Pump(300);

  wxProgressDialog* dialog = ProgressDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetTitle(), wxString::FromUTF8("Proszę czekać"));
  EXPECT_FALSE(frame_->IsEnabled()) << "the window is held while the upload runs";
  EXPECT_EQ(pty_.Bytes(), (std::vector<std::uint8_t>{0xFF, 0xFB, 0x00, 0x01}));

  DialogScript script(*frame_);
  script.Message(presenter::Answer::kOk);
  script.Begin();
  auto* cancel = dynamic_cast<wxButton*>(wxWindow::FindWindowById(wxID_CANCEL, dialog));
  ASSERT_NE(cancel, nullptr);
  wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
  click.SetEventObject(cancel);
  cancel->ProcessWindowEvent(click);

  // The erase is waited out (about 5 s); then no program follows.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (ProgressDialog() != nullptr && std::chrono::steady_clock::now() < end) Pump(20);
  Pump(200);
  EXPECT_EQ(ProgressDialog(), nullptr);
  // The erase has emptied the memory, and the window says so.
  ASSERT_TRUE(script.Done());
  EXPECT_EQ(script.Messages(),
            std::vector<std::string>{
                "Programowanie przerwane: Pamięć EEPROM sterownika o adresie 0 jest teraz pusta."});
  EXPECT_TRUE(frame_->IsEnabled());
  EXPECT_EQ(pty_.Bytes(), (std::vector<std::uint8_t>{0xFF, 0xFB, 0x00, 0x01}));
}

TEST_F(UploadWindowTest, TheCloseButtonDuringAnUploadAsksThenWaitsForTheTakeBackSayingSo) {
  pty_.Clear();
  wxCommandEvent menu(wxEVT_MENU, ids::kMenuEraseAndProgramROM);
  menu.SetEventObject(frame_);
  frame_->ProcessWindowEvent(menu);
  Pump(300);
  ASSERT_NE(ProgressDialog(), nullptr);
  ASSERT_FALSE(frame_->IsEnabled());

  // The title bar's close button, as the window manager delivers it to the held window.
  DialogScript script(*frame_);
  script.Message(presenter::Answer::kYes);
  script.Begin();
  gtk_window_close(GTK_WINDOW(frame_->GetHandle()));
  const auto asked = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!script.Done() && std::chrono::steady_clock::now() < asked) Pump(20);
  ASSERT_TRUE(script.Done());
  EXPECT_EQ(script.Messages(),
            std::vector<std::string>{
                "Zamykanie: Trwa zapisywanie programu do pamięci EEPROM sterownika.\n\nPrzerwać "
                "je i zamknąć okno? Przerwany program zostanie usunięty z pamięci, a okno zamknie "
                "się, gdy to się skończy."});
  Pump(100);
  wxProgressDialog* waiting = ProgressDialog();
  ASSERT_NE(waiting, nullptr);
  EXPECT_EQ(waiting->GetTitle(), "Zamykanie");
  EXPECT_FALSE(frame_->IsEnabled()) << "the window takes nothing while it waits";

  // Asked during the erase: the erase is waited out (about 5 s), no program follows, and then
  // the window goes.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (frame_ && std::chrono::steady_clock::now() < end) Pump(20);
  EXPECT_FALSE(frame_) << "the window closed once the controller was left clean";
  EXPECT_EQ(pty_.Bytes(), (std::vector<std::uint8_t>{0xFF, 0xFB, 0x00, 0x01}));
}

}  // namespace
}  // namespace pelkor::test
