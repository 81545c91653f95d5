#pragma once
// The application icon as square PNG images, smallest first, rendered from packaging/pelkor.svg
// at build time (packaging/icons.cmake) and compiled in.

#include <cstddef>

namespace pelkor::ui {

struct AppIconImage {
  int size;  // width and height in pixels
  const unsigned char* png;
  std::size_t png_size;
};

extern const AppIconImage kAppIconImages[];
extern const std::size_t kAppIconImageCount;

}  // namespace pelkor::ui
