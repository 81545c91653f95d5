// Starts wx inside the test process: tests build the real window and drive it through the
// toolkit's own event loop. Listing the tests needs no display.

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include <cstdio>

#include "ui/language.h"
#include "window_fixture.h"

namespace {

class TestApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

void CountDiagnostic(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer) {
  ++pelkor::test::GtkDiagnostics().count;
  std::fprintf(stderr, "%s-%s: %s\n", domain != nullptr ? domain : "?",
               (level & G_LOG_LEVEL_CRITICAL) != 0 ? "CRITICAL" : "WARNING", message);
}

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(TestApp);

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

  // The file dialogs keep their settings in memory: nothing of a test run reaches the user's
  // settings, and no settings daemon is needed under Xvfb.
  g_setenv("GSETTINGS_BACKEND", "memory", FALSE);
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "gui_window: wx cannot start (no display? run under xvfb-run)\n");
    return 1;
  }
  wxTheApp->CallOnInit();
  // Polish, the program's own language, whatever the desktop running the tests is set to; the
  // language tests name the language they run in (PELKOR_TEST_LANGUAGE) and set the desktop's
  // variables themselves.
  if (g_getenv("PELKOR_TEST_LANGUAGE") == nullptr) g_setenv("LANGUAGE", "pl", TRUE);
  pelkor::ui::UseWindowLanguage();
  for (const char* domain : {"Gtk", "Gdk", "GLib", "GLib-GObject", "Pango", "GdkPixbuf"}) {
    g_log_set_handler(domain,
                      static_cast<GLogLevelFlags>(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL),
                      CountDiagnostic, nullptr);
  }
  int result = 0;
  {
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    result = RUN_ALL_TESTS();
  }
  wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}
