#pragma once
// "Przebieg sekwencji": the show's timeline in a resizable window of its own. It decides nothing:
// what is drawn, what a click, a drag, a key or a scroll bar does, when the show is computed
// again and where the playhead stands is the toolkit-free model's (presenter/timeline.h). This
// window paints the model's view with the renderer into the cairo context wx uses on GTK, forwards
// the mouse, the keys and its scroll bars to the model, and shows what the model tells it (the
// figures, a line per address in a box that scrolls, the status bar, the accessible name, the
// pointer, the scroll bars).

#include <wx/frame.h>
#include <wx/scrolbar.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "draw/timeline_geometry.h"
#include "draw/waveform.h"
#include "exec/show_time.h"
#include "presenter/main_presenter.h"
#include "presenter/timeline.h"

namespace pelkor::ui {

class TimelineCanvas;

class TimelineFrame : public wxFrame, private presenter::TimelineScreen {
 public:
  // `select_scene(k)` selects scene k as a click on its row of the scene list does.
  TimelineFrame(wxWindow* parent, presenter::MainPresenter& presenter,
                std::function<void(int)> select_scene);

  // The soundtrack's waveform to draw; null: none (see TimelineModel::SetWaveform).
  void SetWaveform(std::shared_ptr<const draw::Waveform> waveform) {
    model_->SetWaveform(std::move(waveform));
  }

  // ---- As tests see it. -------------------------------------------------------------------
  const exec::ShowTime& Show() const { return model_->Show(); }
  const draw::TimelineView& View() const { return model_->View(); }
  const draw::TimelineTexts& Texts() const { return model_->Texts(); }
  wxWindow* Canvas() const;
  // How many times the show was computed and the canvas painted.
  int Computed() const { return model_->Computed(); }
  int Painted() const { return painted_; }

 private:
  friend class TimelineCanvas;
  void Paint(wxWindow& canvas);

  // TimelineScreen.
  void Repaint(bool at_once) override;
  void ShowFigures(const std::vector<std::string>& lines, int rows) override;
  void ShowStatus(const std::string& text) override;
  void Speak(const std::string& name, const std::string& description) override;
  void ShowDragPointer(bool on) override;
  void SetTimeScroll(int position, int thumb, int range) override;
  void SetLanesScroll(int position, int page, int range, bool enabled) override;
  void KeepKeyboard() override;
  void Animate(bool on) override;

  TimelineCanvas* canvas_;
  wxScrollBar* time_scroll_;
  wxScrollBar* lanes_scroll_;
  wxTextCtrl* figures_;  // a line per address (bytes, records, upload times); the show's time
  wxTimer playhead_timer_;
  std::optional<presenter::TimelineModel> model_;  // last: it tells the widgets above
  int painted_ = 0;
};

}  // namespace pelkor::ui
