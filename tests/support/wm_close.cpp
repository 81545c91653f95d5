/* Sends the close request a window manager sends (WM_PROTOCOLS / WM_DELETE_WINDOW) to every
 * top-level window titled argv[1] (its UTF-8 title), as a user clicking the title bar's close button would.
 * Waits up to argv[2] milliseconds (default 10000) for such a window to be mapped.
 * Exit status: 0 when at least one request was sent, 1 when no such window appeared, 2 on misuse
 * or no display. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

/* Windows may vanish while the tree is walked; that is no error here. */
static int IgnoreErrors(Display* d, XErrorEvent* e) {
  (void)d;
  (void)e;
  return 0;
}

/* True when the window's title is `title`: its UTF-8 _NET_WM_NAME, or else its WM_NAME. */
static int Titled(Display* d, Window w, const char* title) {
  Atom net_name = XInternAtom(d, "_NET_WM_NAME", False);
  Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  Atom type;
  int format;
  unsigned long items, after;
  unsigned char* value = NULL;
  int same = 0;
  if (XGetWindowProperty(d, w, net_name, 0, 1024, False, utf8, &type, &format, &items, &after,
                         &value) == Success &&
      value != NULL) {
    same = strcmp((const char*)value, title) == 0;
    XFree(value);
    return same;
  }
  char* name = NULL;
  if (XFetchName(d, w, &name) && name) {
    same = strcmp(name, title) == 0;
    XFree(name);
  }
  return same;
}

static int SendTo(Display* d, Window w, const char* title, Atom protocols, Atom del) {
  int sent = 0;
  XWindowAttributes attrs;
  {
    if (Titled(d, w, title) && XGetWindowAttributes(d, w, &attrs) &&
        attrs.map_state == IsViewable) {
      XEvent ev;
      memset(&ev, 0, sizeof ev);
      ev.xclient.type = ClientMessage;
      ev.xclient.window = w;
      ev.xclient.message_type = protocols;
      ev.xclient.format = 32;
      ev.xclient.data.l[0] = (long)del;
      ev.xclient.data.l[1] = CurrentTime;
      XSendEvent(d, w, False, NoEventMask, &ev);
      sent = 1;
    }
  }
  Window root, parent, *children = NULL;
  unsigned int n = 0;
  if (XQueryTree(d, w, &root, &parent, &children, &n)) {
    for (unsigned int i = 0; i < n; ++i) sent |= SendTo(d, children[i], title, protocols, del);
    if (children) XFree(children);
  }
  return sent;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: wm_close TITLE [TIMEOUT_MS]\n");
    return 2;
  }
  const long timeout_ms = argc > 2 ? atol(argv[2]) : 10000;
  Display* d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "wm_close: no display\n");
    return 2;
  }
  XSetErrorHandler(IgnoreErrors);
  Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
  Atom del = XInternAtom(d, "WM_DELETE_WINDOW", False);
  struct timespec step = {0, 50 * 1000 * 1000};
  for (long waited = 0; waited <= timeout_ms; waited += 50) {
    if (SendTo(d, DefaultRootWindow(d), argv[1], protocols, del)) {
      XFlush(d);
      XCloseDisplay(d);
      return 0;
    }
    nanosleep(&step, NULL);
  }
  XCloseDisplay(d);
  fprintf(stderr, "wm_close: no window titled %s\n", argv[1]);
  return 1;
}
