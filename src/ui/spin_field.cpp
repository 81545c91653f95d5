#include "ui/spin_field.h"

#include <wx/spinctrl.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace pelkor::ui {
namespace {

constexpr int kArrowsWidth = 12;
constexpr int kPageStep = 10;

}  // namespace

SpinField::SpinField(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                     int min, int max, int value, const wxString& name)
    : min_(std::min(min, max)), max_(std::max(min, max)), value_(min_) {
  Create(parent, id, pos, size, wxBORDER_NONE, wxDefaultValidator, name);
  value_ = std::clamp(value, min_, max_);
  const wxSize client = GetClientSize();
  const int field_width = std::max(1, client.x - kArrowsWidth);
  // The inner field carries the control's id, so its text events name the control as the native
  // spin control's do.
  field_ = new wxTextCtrl(this, id, wxString::Format("%d", value_), wxPoint(0, 0),
                          wxSize(field_width, client.y));
  arrows_ =
      new SpinArrows(this, wxID_ANY, wxPoint(field_width, 0),
                     wxSize(client.x - field_width, client.y), min_, max_, value_, "spinArrows");
  // The arrows' own events stop here; the control speaks for them with wxEVT_SPINCTRL. They must
  // not travel on: wxEVT_SPIN has the value of a slider's thumb-track event.
  arrows_->Bind(wxEVT_SPIN_UP, [this](wxSpinEvent& event) {
    Commit();
    StepBy(+1);
    event.Veto();
  });
  arrows_->Bind(wxEVT_SPIN_DOWN, [this](wxSpinEvent& event) {
    Commit();
    StepBy(-1);
    event.Veto();
  });
  arrows_->Bind(wxEVT_SPIN, [](wxSpinEvent&) {});
  field_->Bind(wxEVT_KEY_DOWN, &SpinField::OnKey, this);
  field_->Bind(wxEVT_KILL_FOCUS, &SpinField::OnFieldKillFocus, this);
}

SpinField::~SpinField() {
  // The field loses the focus as it is destroyed, after this control's own parts are gone.
  field_->Unbind(wxEVT_KILL_FOCUS, &SpinField::OnFieldKillFocus, this);
}

void SpinField::OnFieldKillFocus(wxFocusEvent& event) {
  Commit();
  event.Skip();
}

wxWindowList SpinField::GetCompositeWindowParts() const {
  wxWindowList parts;
  parts.push_back(field_);
  parts.push_back(arrows_);
  return parts;
}

int SpinField::Parse(int fallback) const {
  // The bytes are copied out: utf8_str() of a temporary wxString points into that string's own
  // conversion cache, which is freed with it at the end of the statement.
  const std::string text = field_->GetValue().ToStdString(wxConvUTF8);
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  const double number = std::strtod(begin, &end);
  if (end == begin || errno == ERANGE || !std::isfinite(number)) return fallback;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end != '\0') return fallback;
  const double held =
      std::clamp(std::round(number), static_cast<double>(min_), static_cast<double>(max_));
  return static_cast<int>(held);
}

int SpinField::GetValue() const {
  return Parse(value_);
}

void SpinField::SetValue(int value) {
  value_ = std::clamp(value, min_, max_);
  Display(value_);
}

void SpinField::SetRange(int min, int max) {
  min_ = std::min(min, max);
  max_ = std::max(min, max);
  arrows_->SetRange(min_, max_);
  value_ = std::clamp(Parse(value_), min_, max_);
  Display(value_);
}

void SpinField::Display(int value) {
  const wxString text = wxString::Format("%d", value);
  if (field_->GetValue() != text) field_->ChangeValue(text);
  arrows_->SetValue(value);
}

void SpinField::Commit() {
  const int typed = Parse(value_);
  const bool changed = typed != value_;
  value_ = typed;
  Display(value_);
  if (changed) Notify();
}

void SpinField::StepBy(int delta) {
  const int moved = std::clamp(value_ + delta, min_, max_);
  if (moved == value_) return;
  value_ = moved;
  Display(value_);
  Notify();
}

void SpinField::Notify() {
  wxSpinEvent event(wxEVT_SPINCTRL, GetId());
  event.SetEventObject(this);
  event.SetPosition(value_);
  HandleWindowEvent(event);
}

void SpinField::OnKey(wxKeyEvent& event) {
  switch (event.GetKeyCode()) {
    case WXK_UP:
    case WXK_NUMPAD_UP:
      Commit();
      StepBy(+1);
      return;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
      Commit();
      StepBy(-1);
      return;
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP:
      Commit();
      StepBy(+kPageStep);
      return;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN:
      Commit();
      StepBy(-kPageStep);
      return;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
      Commit();
      break;
    default:
      break;
  }
  event.Skip();
}

}  // namespace pelkor::ui
