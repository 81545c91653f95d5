/*
 * Rebuilds the whole window title from project, port and activity on every event, and passes it to
 * the view only when the text changed.
 */
#include "presenter/window_title.h"

namespace pelkor::presenter {

// The subscriptions come last, as in the member order, so a callback finds the references and both
// strings already constructed.
WindowTitle::WindowTitle(WindowState& state, MainView& view, PortSession& session)
    : state_(state),
      view_(view),
      session_(session),
      project_(state.Project.Subscribe([this](const scenes::ProjectEvent&) { Show(); })),
      port_(session.SubscribePort([this](const bool&) { Show(); })) {}

void WindowTitle::SetActivity(const std::string& activity) {
  activity_ = activity;
  Show();
}

void WindowTitle::Show() {
  std::string title = state_.Project.Modified() ? "*Pelkor" : "Pelkor";
  if (!state_.ProjectName.empty()) {
    title += " - [ " + state_.ProjectName + " ] - " + state_.ProjectPath;
  }
  const std::string& device = session_.CurrentPort();
  // Recognised by its translated text: if CurrentPort() held it in another language, the
  // closed-port suffix would be added to it.
  const bool placeholder = device == text::Tr(kNoPortName);
  title += " — ";
  title +=
      session_.IsOpen() || placeholder ? device : text::Fill(text::Tr(kPortClosedText), {device});
  if (!activity_.empty()) title = activity_ + " – " + title;
  // Every edit tells the title; the window is only told when it reads otherwise.
  if (title == shown_) return;
  // Starts empty while a title never is, so the first call always reaches the view.
  shown_ = title;
  view_.SetTitle(title);
}

}  // namespace pelkor::presenter
