#pragma once
// "Kontroler gier": the mapping of a game controller to channels, as two lists of rows. Each row
// of "Osie" names a channel, the axis that moves it, the range it spans and its direction; each
// row of "Przyciski" names a channel, the button that switches it and how (each press, or while
// held). A channel may have any number of rows in either list; "Dodaj oś" and "Dodaj przycisk"
// add one, each row's "Usuń" takes it away.
//
// Guarantees:
//  - The rows are the mapping's entries, one each, in its order: OK with nothing changed gives
//    back the mapping shown, entry for entry.
//  - The dialog fits a 1366 x 768 screen with a panel and the window's decorations: it is at most
//    kMostHeight pixels high (less on a lower screen), and the rows scroll inside it when they
//    need more. Every control gets the width its theme asks for (spin buttons whole), at any text
//    scale.
//  - Every control of a row tells a screen reader its list, row and column ("Osie, wiersz 2:
//    Kanał").

#include <wx/dialog.h>
#include <wx/window.h>

#include <optional>
#include <string>
#include <vector>

#include "scenes/project_settings.h"

class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxFlexGridSizer;
class wxScrolledWindow;
class wxSpinCtrl;

namespace pelkor::ui {

class GameControllerDialog : public wxDialog {
 public:
  // The highest the dialog grows, decorations not counted.
  static constexpr int kMostHeight = 640;

  GameControllerDialog(wxWindow& parent, const scenes::GamepadMapping& mapping,
                       const std::vector<std::string>& devices);

  // The mapping the rows hold now, in their order.
  scenes::GamepadMapping Mapping() const;

 private:
  struct AxisRow {
    wxChoice* channel;
    wxChoice* axis;
    wxSpinCtrl* min;
    wxSpinCtrl* max;
    wxCheckBox* reversed;
    wxButton* remove;
  };
  struct ButtonRow {
    wxChoice* channel;
    wxChoice* button;
    wxChoice* mode;
    wxButton* remove;
  };

  // The rows made anew for `mapping` (the choices offer at least what it names).
  void ShowRows(const scenes::GamepadMapping& mapping);
  // What a row's Usuń and the Dodaj buttons do, after the click's own handling has ended (the
  // rows are made anew, the clicked button with them).
  void RemoveAxis(std::size_t row);
  void RemoveButton(std::size_t row);
  void AddAxis();
  void AddButton();
  // The rows' area as high as they need, up to what the screen leaves.
  void FitRows();

  wxScrolledWindow* area_ = nullptr;
  wxFlexGridSizer* axis_grid_ = nullptr;
  wxFlexGridSizer* button_grid_ = nullptr;
  wxButton* add_axis_ = nullptr;
  wxButton* add_button_ = nullptr;
  std::vector<AxisRow> axis_rows_;
  std::vector<ButtonRow> button_rows_;
  int axes_offered_ = 0;
  int buttons_offered_ = 0;
};

// Shows the dialog over `parent` with `mapping`; the mapping on OK, nothing on cancel.
std::optional<scenes::GamepadMapping> AskGameControllerMapping(
    wxWindow& parent, const scenes::GamepadMapping& mapping,
    const std::vector<std::string>& devices);

}  // namespace pelkor::ui
