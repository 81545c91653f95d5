#include "dialog_script.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/textdlg.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <memory>

namespace pelkor::test {
namespace {

constexpr int kTickMs = 25;
// About ten seconds for a dialog to come up and be answered.
constexpr int kPatienceTicks = 400;

// A toolkit dialog now on screen (only message boxes with `message_boxes_only`), or nullptr.
GtkDialog* ShownDialog(bool message_boxes_only) {
  GtkDialog* found = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* w = windows; w != nullptr; w = w->next) {
    GtkWidget* widget = GTK_WIDGET(w->data);
    const bool wanted = message_boxes_only ? GTK_IS_MESSAGE_DIALOG(widget) : GTK_IS_DIALOG(widget);
    if (wanted && gtk_widget_get_visible(widget)) found = GTK_DIALOG(widget);
  }
  g_list_free(windows);
  return found;
}

int ResponseFor(presenter::Answer answer) {
  switch (answer) {
    case presenter::Answer::kYes:
      return GTK_RESPONSE_YES;
    case presenter::Answer::kNo:
      return GTK_RESPONSE_NO;
    case presenter::Answer::kCancel:
      return GTK_RESPONSE_CANCEL;
    default:
      return GTK_RESPONSE_OK;
  }
}

}  // namespace

DialogScript& DialogScript::Text(presenter::TextDialog which, const std::string& text) {
  steps_.emplace_back("text dialog", [this, which, text] {
    wxTextEntryDialog* dialog = frame_.Dialogs().TextDialogFor(which);
    if (!dialog->IsModal()) return false;
    dialog->SetValue(wxString::FromUTF8(text));
    dialog->EndModal(wxID_OK);
    return true;
  });
  return *this;
}

DialogScript& DialogScript::CancelText(presenter::TextDialog which) {
  steps_.emplace_back("text dialog", [this, which] {
    wxTextEntryDialog* dialog = frame_.Dialogs().TextDialogFor(which);
    if (!dialog->IsModal()) return false;
    dialog->EndModal(wxID_CANCEL);
    return true;
  });
  return *this;
}

DialogScript& DialogScript::File(presenter::FileDialog which, const std::string& path) {
  return FileStep(which, path, false);
}

DialogScript& DialogScript::FileByEnter(presenter::FileDialog which, const std::string& path) {
  return FileStep(which, path, true);
}

DialogScript& DialogScript::FileStep(presenter::FileDialog which, const std::string& path,
                                     bool by_enter) {
  auto path_set = std::make_shared<bool>(false);
  auto waited = std::make_shared<int>(0);
  steps_.emplace_back("file dialog", [this, which, path, path_set, by_enter, waited] {
    wxFileDialog* dialog = frame_.Dialogs().FileDialogFor(which);
    GtkWidget* widget = dialog->GetHandle();
    const bool shown = widget != nullptr && gtk_widget_get_visible(widget);
    if (!*path_set) {
      if (!shown) return false;
      dialog->SetPath(wxString::FromUTF8(path));
      *path_set = true;
      return false;
    }
    if (!shown) return true;
    if (by_enter) {
      // Once, after the folder had time to be read: X gives keys to the window under the pointer.
      if (++*waited != 20) return false;
      wxUIActionSimulator sim;
      int x = 0;
      int y = 0;
      gtk_window_get_position(GTK_WINDOW(widget), &x, &y);
      sim.MouseMove(x + gtk_widget_get_allocated_width(widget) / 2,
                    y + gtk_widget_get_allocated_height(widget) / 2);
      wxMilliSleep(50);
      sim.Char(WXK_RETURN);
      return false;
    }
    // The dialog's own OK: the toolkit's accept response, handled as a click on its button. An
    // open dialog refuses it until the file it was given is selected, once its folder has been
    // read; so it is pressed until the dialog goes.
    gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_ACCEPT);
    return false;
  });
  return *this;
}

DialogScript& DialogScript::Message(presenter::Answer answer) {
  steps_.emplace_back("message box", [this, answer] {
    GtkDialog* box = ShownDialog(true);
    if (box == nullptr) return false;
    gchar* text = nullptr;
    g_object_get(box, "text", &text, nullptr);
    const char* title = gtk_window_get_title(GTK_WINDOW(box));
    messages_.push_back(std::string(title ? title : "") + ": " + (text ? text : ""));
    g_free(text);
    gtk_dialog_response(box, ResponseFor(answer));
    return true;
  });
  return *this;
}

void DialogScript::Begin() {
  waited_ticks_ = 0;
  Start(kTickMs);
}

void DialogScript::Notify() {
  if (steps_.empty()) {
    Stop();
    return;
  }
  if (steps_.front().second()) {
    steps_.pop_front();
    waited_ticks_ = 0;
    return;
  }
  if (++waited_ticks_ > kPatienceTicks) GiveUp();
}

void DialogScript::GiveUp() {
  ADD_FAILURE() << "no " << steps_.front().first << " came up";
  steps_.clear();
  Stop();
  // Whatever is up is cancelled, so the command returns and the test can end.
  if (GtkDialog* shown = ShownDialog(false)) gtk_dialog_response(shown, GTK_RESPONSE_CANCEL);
  for (wxWindow* window : wxTopLevelWindows) {
    if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal()) {
      dialog->EndModal(wxID_CANCEL);
    }
  }
}

}  // namespace pelkor::test
