#!/usr/bin/python3
"""Closes "Chi Tiết" over and over while a screen reader walks the window tree: a second
process walks every object of the program through the bus without pause, and this one
opens the step detail, presses "Đóng", at once types into a grid field and, until the
window has gone, asks for the list's parts by the count read while it was shown. Closing
hides the list's scroll bar, so the count drops under the reader's feet: Qt 6.4's own
scroll-area interface then read past the end of its list and crashed. The program must
survive every cycle.

Usage: atspi_close_drive.py <program> [cycles]. Exit status 0 when the program lived
through every cycle, 1 on the first fault (its reason on stderr)."""

import os
import subprocess
import sys
import time

import atspi_drive as drive
from atspi_drive import Fault, descendants, find, press, pyatspi, window
from gi.repository import GLib

DETAIL = "Chi Tiết Cộng Thương Tích"


def program_on_bus(desktop, pid):
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def showing_detail(app):
    """The step-detail window while it is on screen."""
    for i in range(drive.fresh(app).get_child_count()):
        child = app.get_child_at_index(i)
        if (child is not None and drive.name_of(child) == DETAIL
                and child.get_state_set().contains(pyatspi.STATE_SHOWING)):
            return child
    return None


def scroll_area(details):
    """The list's scroll area: the parent of the holder of its scroll bar."""
    bar = find(details, pyatspi.ROLE_SCROLL_BAR, None)
    return bar.get_parent().get_parent()


def read_parts_until_hidden(area, counted, details):
    """Asks for every part counted while shown, again and again, until the window has
    gone from the screen: what a reader in the middle of the list does as it closes."""
    end = time.monotonic() + drive.TIMEOUT
    while time.monotonic() < end:
        for i in range(counted):
            try:
                drive.fresh(area).get_child_at_index(i)
            except GLib.Error:
                pass
        try:
            if not drive.fresh(details).get_state_set().contains(pyatspi.STATE_SHOWING):
                return
        except GLib.Error:
            return
    raise Fault("the step detail stayed on screen after Đóng")


def walk_forever(pid):
    """The screen reader: reads every object's name and role, again and again."""
    desktop = pyatspi.Registry.getDesktop(0)
    while True:
        app = program_on_bus(desktop, pid)
        if app is None:
            time.sleep(0.05)
            continue
        for acc in descendants(app):
            try:
                drive.fresh(acc).get_name()
                acc.get_role()
            except GLib.Error:
                pass


def ended(proc):
    try:
        proc.wait(timeout=1.0)
    except subprocess.TimeoutExpired:
        return False
    return True


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--walk":
        walk_forever(int(sys.argv[2]))
        return 0
    program = sys.argv[1]
    cycles = int(sys.argv[2]) if len(sys.argv) > 2 else 300
    desktop = pyatspi.Registry.getDesktop(0)
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    proc = subprocess.Popen([program], env=env)
    walker = None
    try:
        app = drive.wait_for("the program on the bus", lambda: program_on_bus(desktop, proc.pid))
        main_window = window(app, "Cộng Thương Tích")
        steps = find(main_window, pyatspi.ROLE_PUSH_BUTTON, "Chi Tiết")
        field = find(main_window, pyatspi.ROLE_TEXT, "Thương tích 1")
        field.get_editable_text_iface().set_text_contents("20")
        walker = subprocess.Popen([sys.executable, os.path.abspath(__file__), "--walk",
                                   str(proc.pid)])
        cycle = 0
        stale = 0
        while cycle < cycles:
            try:
                press(steps)
                details = drive.wait_for("the step detail shown", lambda: showing_detail(app))
                area = scroll_area(details)
                counted = drive.fresh(area).get_child_count()
                press(find(details, pyatspi.ROLE_PUSH_BUTTON, "Đóng"))
                # At once, before the window has gone from the tree.
                field.get_editable_text_iface().set_text_contents(str(10 + cycle % 50))
                read_parts_until_hidden(area, counted, details)
                descendants(app)
                cycle += 1
            except (GLib.Error, Fault):
                # An object gone between two questions is the walk's lot, not a fault;
                # a program that died is (a crashing one can take a moment to end).
                if ended(proc):
                    break
                stale += 1
                if stale > cycles:
                    raise Fault("more than %d cycles lost to vanished objects" % cycles)
            if proc.poll() is not None:
                raise Fault("the program ended with status %d after %d cycles"
                            % (proc.returncode, cycle))
        drive.pump(0.5)
        if proc.poll() is not None:
            raise Fault("the program ended with status %d after %d cycles"
                        % (proc.returncode, cycle))
    except Fault as fault:
        print("atspi_close_drive: FAIL: %s" % fault, file=sys.stderr)
        return 1
    except GLib.Error as error:
        status = proc.poll()
        print("atspi_close_drive: FAIL: %s (program status %s)" % (error.message, status),
              file=sys.stderr)
        return 1
    finally:
        if walker is not None:
            walker.kill()
            walker.wait()
        if proc.poll() is None:
            proc.kill()
        proc.wait()
    print("atspi_close_drive: %d cycles of open, close and type while the tree was walked"
          " (%d retried after a vanished object)" % (cycles, stale))
    return 0


if __name__ == "__main__":
    sys.exit(main())
