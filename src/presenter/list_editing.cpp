// Editing the scene list: every change goes through the project (whose list keeps the table's
// invariants and whose revision says the project changed) and the list box follows it item by
// item.

#include "presenter/list_editing.h"

#include "exec/scene_frames.h"
#include "presenter/ids.h"
#include "scenes/cp1250.h"
#include "scenes/scene_names.h"

namespace pelkor::presenter {

namespace {

// ForAllScenes items.
constexpr int kApplyAddress = 0;
constexpr int kApplyDelay = 1;
constexpr int kApplySpeed = 2;

constexpr const char* kNameCaption = text::TrNoop("Nazwa sceny");
constexpr const char* kAddCaption = text::TrNoop("Dodawanie sceny");

// The characters of valid UTF-8 text (every byte but the continuation bytes starts one).
std::size_t CharacterCount(const std::string& utf8) {
  std::size_t n = 0;
  for (char ch : utf8) n += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  return n;
}

// The UTF-8 character that starts at `offset` of valid text.
std::string CharacterAt(const std::string& utf8, std::size_t offset) {
  std::size_t end = offset + 1;
  while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) ++end;
  return utf8.substr(offset, end - offset);
}

// Why a typed name cannot be stored, in the window's words.
std::string NameProblem(const std::string& typed, const scenes::TextConversion& name) {
  switch (name.error) {
    case scenes::TextError::kNameTooLong:
      return text::Fill(text::Tr("Nazwa sceny może mieć najwyżej {0} znaków, a ta ma {1}."),
                        {std::to_string(scenes::kMaxNameBytes),
                         std::to_string(CharacterCount(typed))});
    case scenes::TextError::kControlCharacter:
      return text::Tr("Nazwa sceny nie może zawierać znaków sterujących (na przykład tabulatora).");
    case scenes::TextError::kNotInCodePage:
      return text::Fill(
          text::Tr("Znaku „{0}” nie można zapisać w pliku projektu. Wpisz nazwę bez niego."),
          {CharacterAt(typed, name.offset)});
    default:
      return text::Tr("Tej nazwy nie można zapisać w pliku projektu.");
  }
}

}  // namespace

std::optional<std::string> ListEditing::AskName(TextDialog which) {
  for (;;) {
    const std::optional<std::string> typed = dialogs_.AskText(which);
    if (!typed) return std::nullopt;
    const scenes::TextConversion name = scenes::NameFromUtf8(*typed);
    if (name.ok()) return name.bytes;
    if (name.error != scenes::TextError::kEmptyName) {
      dialogs_.Message(NameProblem(*typed, name), text::Tr(kNameCaption), style::kOk | style::kIconWarning);
    }
    // The dialog reopens with what was typed, so the name can be corrected rather than retyped.
    dialogs_.SetDialogText(which, *typed);
  }
}

void ListEditing::ShowNames(int a, int b) {
  view_.ListSetString(a, SceneDisplay::DisplayName(state_.Scenes[a].Name));
  view_.ListSetString(b, SceneDisplay::DisplayName(state_.Scenes[b].Name));
}

void ListEditing::AddSceneClick() {
  const int selected = display_.Selected();
  display_.SaveScene(selected);
  if (state_.Scenes.Full()) {
    // There is no slot left to open: asking for a name would only lose what was typed.
    dialogs_.Message(text::Tr(kListFullText), text::Tr(kAddCaption), style::kOk | style::kIconWarning);
    view_.FocusFrame();
    return;
  }
  const std::optional<std::string> name = AskName(TextDialog::kNewScene);
  if (!name) {
    view_.FocusFrame();
    return;
  }
  // With nothing selected (an empty list) the new scene becomes the first.
  const bool after_scene = state_.Scenes.InUse(selected);
  const int slot = state_.Project.InsertAfter(after_scene ? selected : -1, *name);
  if (slot >= 0) {
    // The new scene holds what the strips show, at the end of the list as in the middle: a save,
    // an upload or a playback must not take a scene other than the one on screen.
    if (after_scene) state_.Project.Store(slot, display_.StripFields());
    const std::string shown = SceneDisplay::DisplayName(*name);
    view_.ListInsert(slot, shown);
    display_.Select(slot);
    view_.Enable(ids::kDeleteScene, true);
    view_.Enable(ids::kSceneOrderControl, true);
    view_.SetText(ids::kScenePanel, shown);
  }
  view_.FocusFrame();
}

void ListEditing::DeleteSceneClick() {
  const int selected = display_.Selected();
  if (state_.Project.Delete(selected)) {
    view_.ListDelete(selected);
    if (state_.Scenes.Count() > 0) {
      const int shown = selected > 0 ? selected - 1 : 0;
      display_.Select(shown);
      display_.MakeScene(shown);
      view_.FocusFrame();
      return;
    }
  } else if (state_.Scenes.Count() > 0) {
    // Scenes but no selection: there is nothing to remove, and rebuilding would lose them.
    view_.FocusFrame();
    return;
  }

  // The list is empty: it starts again with one fresh scene, and every channel goes off.
  const std::string name = scenes::EmptySceneName();
  state_.Project.Reset(name, 0);
  view_.SetText(ids::kScenePanel, SceneDisplay::DisplayName(name));
  display_.Select(0);
  display_.ShowSceneList();
  exec::SendPlaybackStop(port_);
  display_.ClearScene();
  view_.FocusFrame();
}

void ListEditing::MoveOneItemDown() {
  const int s = display_.Selected();
  if (s < 0 || s >= state_.Scenes.LastScene()) return;
  state_.Project.Swap(s, s + 1);
  ShowNames(s, s + 1);
  display_.Select(s + 1);
}

void ListEditing::MoveOneItemUp() {
  const int s = display_.Selected();
  if (s < 1 || s > state_.Scenes.LastScene()) return;
  state_.Project.Swap(s, s - 1);
  ShowNames(s, s - 1);
  display_.Select(s - 1);
}

void ListEditing::SceneOrderControlUp() {
  MoveOneItemUp();
  view_.FocusFrame();
}

void ListEditing::SceneOrderControlDown() {
  MoveOneItemDown();
  view_.FocusFrame();
}

void ListEditing::SceneListSelected(int row) {
  // A selection event without a row chosen (the list box allows one) chooses the first.
  if (row < 0 && state_.Scenes.Count() > 0) row = 0;
  panels_.ScenePanelEnable();
  panels_.ExecutePanelEnable();
  panels_.ListPanelEnable();
  panels_.SignalPanelEnable();
  display_.SaveScene(state_.Scenes.CurrentScene());
  if (!state_.Scenes.InUse(row)) {
    display_.ShowSelection();
    return;
  }
  display_.Select(row);
  display_.MakeScene(row);
}

void ListEditing::SceneListDoubleClicked() {
  const int selected = display_.Selected();
  if (!state_.Scenes.InUse(selected)) {
    view_.FocusFrame();
    return;
  }
  // The name it has, to be edited or typed over.
  dialogs_.SetDialogText(TextDialog::kRename, SceneDisplay::DisplayName(state_.Scenes[selected].Name));
  if (const std::optional<std::string> name = AskName(TextDialog::kRename)) {
    state_.Project.Rename(selected, *name);
    const std::string shown = SceneDisplay::DisplayName(*name);
    view_.ListSetString(selected, shown);
    view_.SetText(ids::kScenePanel, shown);
  }
  view_.FocusFrame();
}

void ListEditing::ForAllScenesSelected() {
  switch (view_.Selection(ids::kForAllScenes)) {
    case kApplyAddress:
      state_.Project.SetAllAddresses(static_cast<std::uint8_t>(view_.Value(ids::kSceneAddress)));
      break;
    case kApplyDelay:
      state_.Project.SetAllDelays(view_.Value(ids::kSceneDelay));
      break;
    case kApplySpeed:
      state_.Project.SetAllSpeeds(view_.Value(ids::kGlobalSpeed));
      break;
    default:
      break;
  }
  view_.SetSelection(ids::kForAllScenes, -1);
}

}  // namespace pelkor::presenter
