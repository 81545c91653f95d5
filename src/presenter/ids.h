#pragma once
// The window's vocabulary: every control, menu item and the timer by id. Menu ids and control ids
// overlap (1006..1008, 1011, 1012 are also slider ids; 1026..1032 check box ids); every binding
// names its event type as well, so they never meet. The view is asked for controls and menu items
// through separate calls for the same reason.

namespace pelkor::ids {

enum Control : int {
  kFrame = 1,
  kScenePanel = 1001,
  kSceneDelay = 1146,
  kSceneAddress = 1147,
  kWxStaticText55 = 1148,  // label of SceneDelay
  kWxStaticText56 = 1149,  // label of GlobalSpeed
  kWxStaticText57 = 1150,  // label of SceneAddress
  kSignalPanel = 1151,
  kListPanel = 1152,
  kSceneList = 1154,
  kOnOffAll = 1155,
  kSignalEnable = 1156,
  kSceneOrderControl = 1157,
  kRepeatCount = 1162,
  kExecAddress = 1163,
  kWxStaticBitmapLoopEnable = 1164,
  kAddScene = 1169,
  kDeleteScene = 1170,
  kGlobalSpeed = 1171,
  kSceneTimer = 1178,
  kWorkTimer = 1179,   // steps long work (an upload); the program's own, bound outside the table
  kLineTimer = 1180,   // hands held live moves to a slow line; the program's own, likewise
  kSoundTimer = 1181,  // steps a soundtrack's decoding; the program's own, likewise
  kCloseTimer = 1182,  // steps the closing while the window waits to close; likewise
  kControllerTimer = 1190,  // reads the game controllers; the program's own, likewise
  kExecutePanel = 19101,
  kSourceChoice = 19102,
  kPlayButton = 19106,
  kPauseButton = 19107,
  kStopButton = 19108,
  kLoopEnableButton = 19110,
  kWxStaticBitmapLoopDisable = 19113,
  kWxStaticText58 = 19114,  // label of ExecAddress
  kForAllScenes = 19130,
};

// The 18 channel strips, channel = 1..18.
// WxSlider<channel>
constexpr int PositionSliderId(int channel) {
  return 1001 + channel;
}
// WxCheckBox<channel>
constexpr int CheckBoxId(int channel) {
  return 1019 + channel;
}
// WxStaticText<18+channel>
constexpr int NumberLabelId(int channel) {
  return 1037 + channel;
}
// WxSlider<18+channel>
constexpr int SpeedSliderId(int channel) {
  return 1055 + channel;
}
// WxEdit<channel>
constexpr int PositionEditId(int channel) {
  return 1073 + channel;
}
// WxEdit<18+channel>
constexpr int SpeedEditId(int channel) {
  return 1091 + channel;
}
// WxStaticText<channel>
constexpr int UpperKeyLabelId(int channel) {
  return 1109 + channel;
}
// WxStaticText<36+channel>
constexpr int LowerKeyLabelId(int channel) {
  return 1127 + channel;
}

enum Menu : int {
  kMenuNewFile = 1006,
  kMenuOpenFile = 1007,
  kMenuSaveFile = 1008,
  kMenuSaveFileAs = 19079,
  kMenuEraseMemory = 1011,
  kMenuEraseAndProgramMemory = 1012,
  kMenuEraseROM = 19123,
  kMenuEraseAndProgramROM = 19124,
  kMenuPortCom = 1026,    // submenu "Port COM"
  kMenuOpenCOM0 = 19081,  // .. kMenuOpenCOM0 + 9: port items
  kMenuBaudRate = 1027,   // submenu "Szybkość transmisji"
  kMenuBaud2400 = 1028,
  kMenuBaud4800 = 1029,
  kMenuBaud9600 = 1030,
  kMenuBaud19200 = 1031,
  kMenuBaud38400 = 1032,
  kMenuBaud57600 = 19125,
  kMenuBaud115200 = 19126,
  kMenuDefaultBaudRate = 19132,
  kMenuSetDeviceAddress = 19100,
  kMenuUserButton = 19115,        // submenu "Obsługa przycisku"
  kMenuUserButtonSource = 19116,  // submenu "Czytaj program z"
  kMenuUserButtonRepeat = 19117,
  kMenuUserButtonRAM = 19118,
  kMenuUserButtonROM = 19119,
  kMenuChannelSettings = 19127,  // submenu "Ustawienia kanałów"
  kMenuInvertChannel = 19128,
  kMenuBinChannel = 19129,
  kMenuUndo = 19133,
  kMenuRedo = 19134,
  kMenuChannelNames = 19135,
  kMenuShowTimeline = 19200,  // "Przebieg sekwencji"
  kMenuAttachSoundtrack = 19240,  // "Dołącz ścieżkę dźwiękową…"
  kMenuDetachSoundtrack = 19241,  // "Odłącz ścieżkę dźwiękową"
  kMenuSoundtrackOffset = 19245,  // "Przesunięcie ścieżki dźwiękowej…"
  kMenuQuit = 19246,              // "Zakończ"
  kMenuRecord = 19242,            // "Nagrywaj" (a check item: ticked while a take runs)
  kMenuRecordChannels = 19243,    // "Nagrywaj na wybranych kanałach…"
  kMenuGameController = 19244,    // "Kontroler gier…"
  kMenuRestPose = 19260,          // submenu "Pozycja spoczynkowa"
  kMenuRestRemember = 19261,
  kMenuRestClear = 19262,
  kMenuGoToRest = 19263,
  kMenuSafeStart = 19264,
  kMenuSafeSpeed = 19265,   // submenu of the capped speed
  kMenuSafeSpeed1 = 19266,  // .. kMenuSafeSpeed1 + 9: speeds 1..10
  kMenuParkOnExit = 19286,
};

// The capped speed's item, speed 1..10.
constexpr int SafeSpeedMenuId(int speed) {
  return kMenuSafeSpeed1 + speed - 1;
}

constexpr int kPortMenuItems = 10;
// The port items, k = 0..9.
constexpr int PortMenuId(int k) {
  return kMenuOpenCOM0 + k;
}

}  // namespace pelkor::ids
