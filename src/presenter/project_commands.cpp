// The project commands of the "Plik" menu and the close request.

#include "presenter/project_commands.h"

#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <system_error>
#include <utility>

#include "presenter/file_places.h"
#include "presenter/ids.h"
#include "presenter/read_warnings.h"
#include "scenes/project_file.h"
#include "scenes/project_settings_file.h"
#include "scenes/project_store.h"
#include "scenes/scene_names.h"

namespace pelkor::presenter {

namespace {

// Only marked for translation here; text::Tr turns it into the window's language where the
// question is asked.
constexpr const char* kReplaceCaption = text::TrNoop("Zapisz jako");

// The part after the last slash: "/home/a/b" gives "b", a path without a slash comes back whole,
// and one that ends in a slash gives an empty name.
std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The length test comes first because the sizes are unsigned: for a text shorter than `end` the
// subtraction would wrap round to a huge offset. The comparison is exact, so an ending in another
// letter case does not match.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// True when something stands at `path` that a save would replace (a link counts by its target).
bool Exists(const std::string& path) {
  struct stat st {};
  // Any failure of stat counts as "nothing there", a link whose target is missing and a folder
  // that can't be searched included. No question is asked then, and a save that can't succeed
  // reports its own reason.
  return ::stat(path.c_str(), &st) == 0;
}

// Why a save failed, in the window's words; the system's own sentence for anything rarer.
std::string SaveFailureReason(const scenes::FileResult& result) {
  // The code is an errno value. Each sentence ends with its own full stop, as the callers add none
  // after it.
  switch (result.code) {
    case ENOENT:
      return text::Tr("folder nie istnieje.");
    case ENOTDIR:
      return text::Tr("część ścieżki nie jest folderem.");
    case EISDIR:
      return text::Tr("pod tą nazwą jest folder.");
    case EINVAL:
      return text::Tr("pod tą nazwą jest coś, co nie jest zwykłym plikiem.");
    case EACCES:
    case EPERM:
      return text::Tr("brak prawa zapisu (plik lub folder jest tylko do odczytu).");
    case EROFS:
      return text::Tr("dysk jest tylko do odczytu.");
    case ENOSPC:
    case EDQUOT:
      return text::Tr("brak miejsca na dysku.");
    case ENAMETOOLONG:
      return text::Tr("nazwa pliku jest za długa.");
    case EIO:
      return text::Tr("błąd zapisu na dysku.");
    default:
      return result.error;
  }
}

// Why a file could not be opened, in the window's words; the system's own sentence for anything
// rarer.
std::string OpenFailureReason(const scenes::FileResult& result) {
  // The errno values overlap with those of a save, but the sentences speak of reading: EACCES is a
  // missing right to read here and a missing right to write there.
  switch (result.code) {
    case ENOENT:
      return text::Tr("plik nie istnieje.");
    case ENOTDIR:
      return text::Tr("część ścieżki nie jest folderem.");
    case EISDIR:
      return text::Tr("pod tą nazwą jest folder, a nie plik.");
    case EACCES:
    case EPERM:
      return text::Tr("brak prawa odczytu pliku.");
    case EINVAL:
      return text::Tr("to nie jest plik projektu, tylko potok, gniazdo albo urządzenie.");
    case EFBIG:
      return text::Tr("to nie jest plik projektu: jest większy niż jakikolwiek projekt.");
    case EIO:
      return text::Tr("błąd odczytu z dysku.");
    // Code 0 means the failure did not come from the system, so the system's sentence for it would
    // describe no error; the reader's own text is shown instead.
    case 0:
      return result.error;
    default:
      // The system's sentence, in the language the window speaks (UseDesktopLanguage).
      return std::generic_category().message(result.code) + ".";
  }
}

}  // namespace

// The window follows the project through this subscription, so the methods that edit channel
// options or names don't refresh the controls themselves. The callback holds `this`: the object
// must stay at its address as long as the subscription lives.
ProjectCommands::ProjectCommands(WindowState& state, MainView& view, Dialogs& dialogs,
                                 SceneDisplay& display)
    : state_(state),
      view_(view),
      dialogs_(dialogs),
      display_(display),
      shown_(state.Project.Subscribe([this](const scenes::ProjectEvent& e) {
        if (e.options) ShowChannelKinds();
        if (e.settings) ShowChannelNames();
      })) {}

// Asks until there is a name that may be written. It ends with a free name, with a Yes to
// replacing an existing file, or with nullopt when the file dialog is cancelled.
std::optional<ProjectCommands::FileIdentity> ProjectCommands::AskFileName() {
  for (;;) {
    const std::optional<std::string> chosen = AskFileFor(dialogs_, state_, FileDialog::kSave);
    if (!chosen) return std::nullopt;
    FileIdentity file{*chosen, FileNameOf(*chosen)};
    // Path and name grow together, so the name stays the last part of the path. This must happen
    // before the check for an existing file: the question has to concern the file that will really
    // be written, not the name as typed.
    if (!EndsWith(file.name, kProjectExtension)) {
      file.path += kProjectExtension;
      file.name += kProjectExtension;
    }
    if (!Exists(file.path)) return file;
    const Answer replace =
        dialogs_.Message(text::Fill(text::Tr("Plik „{0}” już istnieje.\nCzy zastąpić go?"),
                                    {file.name}),
                         text::Tr(kReplaceCaption), style::kYesNo | style::kIconQuestion);
    if (replace == Answer::kYes) return file;
    // No: the dialog again, so another name can be chosen (or the saving cancelled there).
  }
}

// The project's identity and its saved mark change only after a successful write. A failed save
// leaves the project modified and under its earlier name, so it can be tried again.
bool ProjectCommands::SaveTo(const FileIdentity& file) {
  const scenes::SaveResult saved =
      scenes::SaveProject(file.path, state_.Scenes.Table(), state_.Options, state_.Settings);
  if (!saved) {
    // The path shown is the one that failed, which may differ from the one chosen, since the
    // settings go to a file of their own.
    dialogs_.Message(text::Tr(kSaveErrorText) + saved.failed_path +
                         text::Fill(text::Tr("\n\nPowód: {0}"), {SaveFailureReason(saved)}),
                     text::Tr(kErrorCaption), style::kOk | style::kIconError);
    return false;
  }
  state_.ProjectPath = file.path;
  state_.ProjectName = file.name;
  state_.Project.MarkSaved();
  // The project now belongs to the file just written in full, so the question about replacing a
  // partly read file no longer applies.
  lossy_file_.clear();
  // Settings at their defaults lose nothing by not being written; any others the user must hear
  // were not.
  if (saved.settings_left_newer && !scenes::IsDefault(state_.Settings)) {
    dialogs_.Message(KeptNewerSettingsText(saved.project_file, saved.settings_file),
                     text::Tr(kDamagedSettingsCaption), style::kOk | style::kIconWarning);
  }
  return true;
}

// True only when the project was written. A cancelled dialog, a refusal to replace and a failed
// write all give false, and callers take that as "keep the project". MayReplace is asked only for
// the known path; AskFileName has its own question about existing files.
bool ProjectCommands::SaveProject() {
  if (!state_.ProjectName.empty()) {
    return MayReplace(state_.ProjectPath) && SaveTo({state_.ProjectPath, state_.ProjectName});
  }
  const std::optional<FileIdentity> file = AskFileName();
  return file && SaveTo(*file);
}

// True means the caller may discard the project: nothing was modified, it has been saved, or the
// user answered No. Yes is not enough by itself, as the save that follows may still fail or be
// cancelled.
bool ProjectCommands::OfferToSave(const char* text) {
  if (!state_.Project.Modified()) return true;
  switch (dialogs_.Message(text, text::Tr(kPromptCaption),
                           style::kYesNo | style::kCancel | style::kIconQuestion)) {
    case Answer::kYes:
      return SaveProject();
    case Answer::kNo:
      return true;
    default:
      return false;
  }
}

void ProjectCommands::ShowChannelKinds() {
  for (int channel = 1; channel <= channels::kChannelCount; ++channel) {
    // Channels count from 1, the options array from 0: channel 1 reads element 0.
    const bool two_state = state_.Options.ChannelBinary[static_cast<std::size_t>(channel - 1)];
    if (two_state) {
      view_.SetRange(ids::PositionSliderId(channel), 0, 1);
    } else {
      view_.SetRange(ids::PositionSliderId(channel), channels::kMinPosition,
                     channels::kMaxPosition);
    }
    // A two-state channel is set by its slider alone, at 0 or 1: its position field is locked and
    // its speed controls are disabled. Both cases set every control, so a channel can switch kind
    // in either direction.
    view_.SetEditable(ids::PositionEditId(channel), !two_state);
    view_.Enable(ids::SpeedSliderId(channel), !two_state);
    view_.Enable(ids::SpeedEditId(channel), !two_state);
  }
}

void ProjectCommands::ShowChannelNames() {
  for (int channel = 1; channel <= channels::kChannelCount; ++channel) {
    const auto i = static_cast<std::size_t>(channel - 1);
    const std::string& name = state_.Settings.channel_names[i];
    // A settings event may concern something other than names, so only names that differ from the
    // last ones shown reach the view. This relies on these tooltips being set nowhere else. A name
    // that was cleared differs too, and its empty text replaces the old one.
    if (name == shown_names_[i]) continue;
    shown_names_[i] = name;
    for (int id : {ids::CheckBoxId(channel), ids::NumberLabelId(channel),
                   ids::PositionSliderId(channel), ids::SpeedSliderId(channel)}) {
      view_.SetToolTip(id, name);
    }
  }
}

void ProjectCommands::MenuChannelNames() {
  // No answer means the dialog was cancelled, and the settings stay untouched.
  if (const std::optional<Dialogs::ChannelNames> names =
          dialogs_.AskChannelNames(state_.Settings.channel_names)) {
    Dialogs::ChannelNames kept = *names;
    for (std::string& name : kept) {
      // The limit is in bytes, not letters. Only a longer name goes on, so the byte at index `end`
      // exists when it is read below.
      if (name.size() <= scenes::kMaxChannelNameBytes) continue;
      // Cut at a character's start, never inside one.
      std::size_t end = scenes::kMaxChannelNameBytes;
      while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
      // Bytes of the form 10xxxxxx continue a UTF-8 character. If the limit falls between the two
      // bytes of "ł" (C5 82), name[end] is 82, `end` steps back to C5, and the whole letter is
      // dropped.
      name.resize(end);
    }
    state_.Project.EditSettings(text::Tr("nazwy kanałów"),
                                [&](scenes::ProjectSettings& s) { s.channel_names = kept; });
  }
  view_.FocusFrame();
}

void ProjectCommands::MenuNewFile() {
  if (OfferToSave(text::Tr(kNewOpenPromptText))) {
    // With the name empty, the next save asks for a file instead of writing over the one just
    // left.
    state_.ProjectPath.clear();
    state_.ProjectName.clear();
    // Unlike start-up, the fresh scene's delay is 0; the channel options stay.
    state_.Project.Renew(scenes::EmptySceneName(), 0, state_.Options);
    display_.RefreshSceneList();
  }
  view_.FocusFrame();
}

bool ProjectCommands::OpenPath(const std::string& path) {
  // Asked before the file is read, so after a Yes the old project is already saved even if the new
  // file then fails to open.
  if (!OfferToSave(text::Tr(kNewOpenPromptText))) return false;
  // Read aside: a file that fails leaves the project exactly as it was.
  auto table = std::make_unique<scenes::SceneTable>();
  channels::ChannelOptions options;
  const scenes::FileResult read = scenes::ReadProjectFile(path, *table, options);
  if (!read) {
    dialogs_.Message(text::Tr(kOpenErrorText) + path +
                         text::Fill(text::Tr("\n\nPowód: {0}"), {OpenFailureReason(read)}),
                     text::Tr(kErrorCaption), style::kIconError, false);
    return false;
  }
  // Unreadable settings don't stop the opening: the project is shown, and the warning comes at the
  // end.
  scenes::ProjectSettings settings;
  const scenes::SettingsRead settings_read =
      scenes::ReadSettingsFile(scenes::SettingsPathFor(path), settings);
  // The project knows its soundtrack by the file itself, so an undo step and a save elsewhere
  // still name the same file; the settings file keeps it relative to the project's folder.
  if (settings.soundtrack) {
    // Has to be done before Replace, which hands the settings to the project.
    settings.soundtrack->path = scenes::SoundtrackFileFor(path, settings.soundtrack->path);
  }
  // The identity first: what follows the replaced project (the music) finds its files by it.
  state_.ProjectPath = path;
  state_.ProjectName = FileNameOf(path);
  state_.Project.Replace(*table, options, settings);
  display_.RefreshSceneList();
  // Comes after Replace, because the unsaved mark must fall on the project just read, not on the
  // one it replaced.
  NoteLossyRead(path, read.warnings);
  if (!settings_read.Fine()) {
    dialogs_.Message(UnreadSettingsText(path, settings_read.status), text::Tr(kDamagedSettingsCaption),
                     style::kOk | style::kIconWarning);
  }
  return true;
}

void ProjectCommands::NoteLossyRead(const std::string& path,
                                    const std::vector<scenes::ReadWarning>& warnings) {
  // Set on each successful open: a file read without warnings also clears the mark left by an
  // earlier one.
  lossy_file_ = warnings.empty() ? std::string() : path;
  if (warnings.empty()) return;
  // What is shown is not what the file holds: saving it must be a change the user makes.
  state_.Project.MarkUnsaved();
  dialogs_.Message(DamagedFileText(path, warnings), text::Tr(kDamagedCaption),
                   style::kOk | style::kIconWarning);
}

bool ProjectCommands::MayReplace(const std::string& path) {
  // The paths are compared as text, and only the file that was read with losses needs the
  // question. An answer other than Yes refuses the save.
  if (lossy_file_.empty() || path != lossy_file_) return true;
  return dialogs_.Message(ReplaceDamagedFileText(path), text::Tr(kReplaceDamagedCaption),
                          style::kYesNo | style::kIconQuestion) == Answer::kYes;
}

void ProjectCommands::MenuOpenFile() {
  if (const std::optional<std::string> path = AskFileFor(dialogs_, state_, FileDialog::kOpen)) {
    // The result is not needed: OpenPath shows its own messages, and the focus returns to the
    // frame either way.
    OpenPath(*path);
  }
  view_.FocusFrame();
}

void ProjectCommands::MenuSaveFileAs() {
  if (const std::optional<FileIdentity> file = AskFileName()) SaveTo(*file);
  view_.FocusFrame();
}

void ProjectCommands::MenuSaveFile() {
  SaveProject();
  view_.FocusFrame();
}

// True lets the window close. A Yes whose save fails or is cancelled keeps it open, so the changes
// are not lost.
bool ProjectCommands::OnClose() {
  if (state_.Project.Modified()) {
    switch (dialogs_.Message(text::Tr(kClosePromptText), text::Tr(kPromptCaption),
                             style::kYesNo | style::kCancel | style::kIconQuestion)) {
      case Answer::kYes:
        if (!SaveProject()) return false;
        break;
      case Answer::kNo:
        break;
      default:
        return false;
    }
  }
  return true;
}

// Keeps a modified project without asking anything: it shows no dialog and leaves the project's
// path, name and modified mark as they were. Both result fields stay empty when there was nothing
// to keep; otherwise one tells where the copy is and the other why there is none.
ProjectCommands::ForcedClose ProjectCommands::KeepModified(const std::string& folder,
                                                           const std::string& stamp) {
  ForcedClose result;
  if (!state_.Project.Modified()) return result;
  // The project's name is its file's name, so it holds no folder.
  std::string stem = state_.ProjectName.empty() ? "projekt" : state_.ProjectName;
  const std::string extension = kProjectExtension;
  // Strictly longer, so a name made of the extension alone is not cut down to nothing. A project
  // "show" plus the extension, with stamp "S", gives the stem "show-S"; the extension is passed on
  // separately.
  if (stem.size() > extension.size() && EndsWith(stem, extension)) {
    stem.resize(stem.size() - extension.size());
  }
  stem += "-" + stamp;
  const scenes::SaveResult written = scenes::SaveNewProject(
      folder, stem, extension, state_.Scenes.Table(), state_.Options, state_.Settings);
  if (written) {
    // The path is taken from the save's result, not put together here, so it names the file that
    // was really written.
    result.kept_in = written.project_file;
  } else {
    result.error = written.failed_path + ": " + SaveFailureReason(written);
  }
  return result;
}

}  // namespace pelkor::presenter
