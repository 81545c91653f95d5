#pragma once
// The window's controls as data: one row per control, in the order of creation. Building the
// window is one loop over ControlTable(); nothing about a control's place, size, style or text
// lives anywhere else. Which controls start disabled or checked is in presenter/first_states.h,
// shared with the tests' view.
//
// Positions are client coordinates of the frame (every control is a direct child, no sizers).
// A size of -1 x -1 means the platform's size for the text (static texts).

#include <string>
#include <vector>

namespace pelkor::ui {

enum class Kind {
  kChoice,
  kStaticText,
  kStaticBitmap,
  kBitmapButton,
  kSlider,
  kButton,
  kSpinField,   // the compact wxSpinCtrl stand-in
  kSpinArrows,  // the compact vertical wxSpinButton stand-in
  kCheckBox,
  kListBox,
  kStaticBox,
  kTextField,
};

enum class Picture { kNone, kPlay, kPause, kStop, kLoopButton, kLoopOn, kLoopOff };

struct ControlRow {
  Kind kind;
  std::string member;  // the member of PelkorFrm that points to it
  std::string name;    // the window name given at creation
  int id;
  int x, y, width, height;
  long style = 0;
  std::string text;                 // label or initial text, UTF-8
  std::vector<std::string> items;   // choices
  int min = 0, max = 0, value = 0;  // sliders and spin controls
  std::string tooltip;
  Picture picture = Picture::kNone;
  int max_length = 0;       // text fields: characters accepted
  bool field_font = false;  // the 7-point sans-serif font of the 36 strip fields
  bool key_label = false;   // grey for good (and disabled: presenter/first_states.h)
  bool hidden = false;
  int selection = -1;  // choices: the item selected at creation
};

// Every control, in creation order: the controls of the right column and below the strips
// (ForAllScenes first), the 18 channel strips in their fixed order, then ScenePanel last.
const std::vector<ControlRow>& ControlTable();

// Channel strip i (1..18): the controls of one column, 30 px apart, ids and names by channel.
int StripOffset(int channel);

}  // namespace pelkor::ui
