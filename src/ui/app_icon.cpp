#include "ui/app_icon.h"

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/mstream.h>

#include "ui/app_icon_images.h"

namespace pelkor::ui {

wxIconBundle AppIconBundle() {
  // The window's other pictures are XPM and need no handler; the icon is PNG.
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
  wxIconBundle bundle;
  for (std::size_t i = 0; i < kAppIconImageCount; ++i) {
    const AppIconImage& image = kAppIconImages[i];
    wxMemoryInputStream png(image.png, image.png_size);
    const wxImage decoded(png, wxBITMAP_TYPE_PNG);
    if (!decoded.IsOk()) continue;
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(decoded));
    bundle.AddIcon(icon);
  }
  return bundle;
}

}  // namespace pelkor::ui
