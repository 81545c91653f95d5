#pragma once
// The playback pictures, compiled in as XPM arrays (one character a pixel, ' ' transparent).
// Sizes and colours are fixed: the three transport faces are 22 x 18, the loop pictures 27 x 14.
// The two loop-off pictures are identical pixel for pixel; the loop-on picture differs from them
// only in its lamp (#00D600 lit, #105A00 dark).

namespace pelkor::ui {

extern const char* const PelkorFrm_PlayButton_XPM[];
extern const char* const PelkorFrm_PauseButton_XPM[];
extern const char* const PelkorFrm_StopButton_XPM[];
extern const char* const PelkorFrm_LoopEnableButton_XPM[];
extern const char* const PelkorFrm_WxStaticBitmapLoopEnable_XPM[];
extern const char* const PelkorFrm_WxStaticBitmapLoopDisable_XPM[];

}  // namespace pelkor::ui
