"""The real window as a screen reader meets it over AT-SPI, in one language setting.

  window_speaks.py PELKOR_PROGRAM SETTING

SETTING is how the desktop is set: "pl" (LANGUAGE=pl), "C" (LANG=C, nothing else) or "en"
(LANGUAGE=en). Checks, printing each fault:
  - every focusable, showing control of the window has a name;
  - the strips' controls have their names ("Kanał 3: pozycja" / "Channel 3: position") and the
    sliders report their value and range;
  - the menu bar's titles are in the setting's language.
The message boxes and the toolkit's own dialogs are checked inside the window's process
(tests/gui/language_test.cpp), where they can be answered without a pointer.
Ends with "N passed, N failed".
"""

import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
gi.require_version("Gdk", "3.0")
from gi.repository import Atspi, Gdk  # noqa: E402

EXPECTED = {
    "pl": {
        "menus": ["Plik", "Edycja", "Programowanie", "Ustawienia", "Widok"],
        "position": "Kanał 3: pozycja",
        "speed": "Kanał 3: prędkość",
        "enabled": "Kanał 3: włączony",
        "play": "Odtwórz",
        "address": ("Adres serwokontrolera sceny", "Liczba od 0 do 254"),
    },
    "en": {
        "menus": ["File", "Edit", "Programming", "Settings", "View"],
        "position": "Channel 3: position",
        "speed": "Channel 3: speed",
        "enabled": "Channel 3: on",
        "play": "Play",
        "address": ("The scene's controller address", "A number from 0 to 254"),
    },
}

passed = 0
failed = 0


def check(ok, what):
    global passed, failed
    if ok:
        passed += 1
        print("ok   " + what)
    else:
        failed += 1
        print("FAIL " + what)


def environment(setting):
    env = {k: v for k, v in os.environ.items()
           if k not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")}
    env["GSETTINGS_BACKEND"] = "memory"
    env.pop("NO_AT_BRIDGE", None)
    if setting == "C":
        env["LANG"] = "C"
    else:
        env["LANGUAGE"] = setting
    return env


def application(pid, timeout=30.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except gi.repository.GLib.Error:
                pass
        time.sleep(0.2)
    return None


def walk(node, visit, depth=0):
    if node is None or depth > 40:
        return
    visit(node)
    try:
        count = node.get_child_count()
    except gi.repository.GLib.Error:
        return
    for i in range(count):
        walk(node.get_child_at_index(i), visit, depth + 1)


def has(node, state):
    return node.get_state_set().contains(state)


def find(root, predicate, timeout=10.0):
    end = time.monotonic() + timeout
    while True:
        found = []
        walk(root, lambda n: found.append(n) if predicate(n) else None)
        if found or time.monotonic() >= end:
            return found
        time.sleep(0.2)


def frames(app):
    return [app.get_child_at_index(i) for i in range(app.get_child_count())]


def main_window(app):
    for frame in frames(app):
        if frame is not None and frame.get_role() == Atspi.Role.FRAME:
            return frame
    return None


def describe(node):
    path = []
    while node is not None and len(path) < 6:
        path.append("%s '%s'" % (node.get_role_name(), node.get_name()))
        node = node.get_parent()
    return " < ".join(path)


def check_names(window, language):
    unnamed = []

    def visit(node):
        if (has(node, Atspi.StateType.FOCUSABLE) and has(node, Atspi.StateType.SHOWING)
                and not node.get_name()):
            unnamed.append(describe(node))

    walk(window, visit)
    for item in unnamed:
        print("     unnamed: " + item)
    check(not unnamed, "%s: every focusable control has a name (%d without)" % (language,
                                                                               len(unnamed)))
    expected = EXPECTED[language]
    for key, role in (("position", Atspi.Role.SLIDER), ("speed", Atspi.Role.SLIDER),
                      ("enabled", Atspi.Role.CHECK_BOX), ("play", Atspi.Role.PUSH_BUTTON)):
        nodes = find(window, lambda n, k=key, r=role: n.get_role() == r
                     and n.get_name() == expected[k], timeout=0)
        check(len(nodes) >= 1, "%s: a %s named '%s'" % (language, Atspi.Role(role).value_nick,
                                                       expected[key]))
        if nodes and role == Atspi.Role.SLIDER:
            value = nodes[0]
            got = (Atspi.Value.get_minimum_value(value), Atspi.Value.get_current_value(value),
                   Atspi.Value.get_maximum_value(value))
            want = (1.0, 500.0, 999.0) if key == "position" else (1.0, 20.0, 20.0)
            check(got == want, "%s: '%s' reports minimum, value, maximum %s (got %s)" %
                  (language, expected[key], want, got))


def check_field(window, language):
    name, description = EXPECTED[language]["address"]
    fields = find(window, lambda n: n.get_role() == Atspi.Role.TEXT and n.get_name() == name,
                  timeout=0)
    got = fields[0].get_description() if fields else None
    check(got == description, "%s: the field '%s' says its range: '%s' (got %r)" %
          (language, name, description, got))


def check_menus(window, language):
    bars = find(window, lambda n: n.get_role() == Atspi.Role.MENU_BAR)
    titles = []
    if bars:
        bar = bars[0]
        titles = [bar.get_child_at_index(i).get_name() for i in range(bar.get_child_count())]
    check(titles == EXPECTED[language]["menus"], "%s: menu titles %s" % (language, titles))


def hold_display(timeout=10.0):
    """A connection to the display for the whole check. Xvfb starts afresh when its last client
    goes, and a program connecting just then is refused: the previous test's window may just have
    gone. Holding one connection keeps the server up for the window started here."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        display = Gdk.Display.open(os.environ.get("DISPLAY", ""))
        if display is not None:
            return display
        time.sleep(0.1)
    return None


def main():
    program, setting = sys.argv[1], sys.argv[2]
    language = "en" if setting == "en" else "pl"
    display = hold_display()
    check(display is not None, "%s: the display answers" % setting)
    child = subprocess.Popen([program], env=environment(setting))
    try:
        app = application(child.pid)
        check(app is not None, "%s: the window appears on the accessibility bus" % setting)
        if app is not None:
            window = None
            end = time.monotonic() + 20
            while window is None and time.monotonic() < end:
                window = main_window(app)
                time.sleep(0.2)
            check(window is not None, "%s: its main window" % setting)
            if window is not None:
                check_menus(window, language)
                check_names(window, language)
                check_field(window, language)
    finally:
        child.terminate()
        try:
            child.wait(timeout=10)
        except subprocess.TimeoutExpired:
            child.kill()
    if display is not None:
        display.close()
    print("%d passed, %d failed" % (passed, failed))
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
