#!/usr/bin/python3
"""Drives the real program through the accessibility bus only, as a screen reader would:
objects are found by role and name, pressed by their actions and typed into through the
EditableText interface; keys, where a person would press them, are sent through the bus's
registry to the window that has the focus. Nothing uses coordinates.

Usage: atspi_drive.py <program>. Exit status 0 when every check held, 1 on the first
fault (its reason on stderr)."""

import os
import re
import subprocess
import sys
import time
import warnings

warnings.filterwarnings("ignore", category=DeprecationWarning)

import pyatspi  # noqa: E402
from gi.repository import Atspi, GLib  # noqa: E402

TIMEOUT = 8.0


class Fault(Exception):
    pass


def pump(seconds=0.0):
    """Lets queued bus events arrive."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.02)


def fresh(acc):
    try:
        acc.clear_cache()
    except GLib.Error:
        pass
    return acc


def name_of(acc):
    return fresh(acc).get_name() or ""


def wait_for(what, probe, timeout=TIMEOUT):
    end = time.monotonic() + timeout
    while True:
        try:
            value = probe()
        except GLib.Error:
            value = None
        if value:
            return value
        if time.monotonic() >= end:
            raise Fault("timed out waiting for " + what)
        pump(0.05)


def descendants(acc):
    """Every object under acc, depth first, in child order."""
    out = []
    stack = [acc]
    while stack:
        node = stack.pop()
        try:
            count = fresh(node).get_child_count()
        except GLib.Error:
            continue
        children = []
        for i in range(count):
            try:
                child = node.get_child_at_index(i)
            except GLib.Error:
                child = None
            if child is not None:
                children.append(child)
        out.extend(children)
        stack.extend(reversed(children))
    return out


def find_all(root, role, name=None):
    found = []
    for acc in descendants(root):
        try:
            if acc.get_role() != role:
                continue
            if name is not None and name_of(acc) != name:
                continue
        except GLib.Error:
            continue
        found.append(acc)
    return found


def find(root, role, name):
    def probe():
        hits = find_all(root, role, name)
        return hits[0] if hits else None

    return wait_for("%s %r" % (Atspi.Role(role).value_nick, name), probe)


def do(acc, wanted):
    action = acc.get_action_iface()
    if action is None:
        raise Fault("%r has no action" % name_of(acc))
    names = [action.get_action_name(i) for i in range(action.get_n_actions())]
    if wanted not in names:
        raise Fault("%r offers %r, no %s" % (name_of(acc), names, wanted))
    action.do_action(names.index(wanted))


def press(acc):
    do(acc, "Press")


def type_into(acc, text):
    editable = acc.get_editable_text_iface()
    if editable is None:
        raise Fault("%r is not editable" % name_of(acc))
    editable.set_text_contents(text)
    wait_for("%r to read %r" % (name_of(acc), text), lambda: text_of(acc) == text)


def text_of(acc):
    iface = fresh(acc).get_text_iface()
    return iface.get_text(0, iface.get_character_count()) if iface else name_of(acc)


def expect_label(root, text, what):
    wait_for(what + " " + repr(text), lambda: find_all(root, pyatspi.ROLE_LABEL, text))


def window(app, name, role=pyatspi.ROLE_FRAME):
    def probe():
        for i in range(fresh(app).get_child_count()):
            child = app.get_child_at_index(i)
            if child is not None and name_of(child) == name:
                return child
        return None

    win = wait_for("window " + repr(name), probe)
    if win.get_role() != role:
        raise Fault("window %r has role %s, not %s" % (name, win.get_role().value_nick,
                                                       Atspi.Role(role).value_nick))
    return win


class NameEvents:
    """Records the accessible-name changes the program announces."""

    def __init__(self):
        self.names = []
        self.listener = Atspi.EventListener.new(self._on_event)
        self.listener.register("object:property-change:accessible-name")

    def _on_event(self, event):
        try:
            self.names.append(event.source.get_name())
        except GLib.Error:
            pass


def grid_and_details(app, events):
    main = window(app, "Cộng Thương Tích")
    entries = [find(main, pyatspi.ROLE_TEXT, "Thương tích %d" % n) for n in range(1, 31)]
    type_into(entries[0], "20")
    type_into(entries[29], "10")
    press(find(main, pyatspi.ROLE_PUSH_BUTTON, "Tính Tổng"))
    expect_label(main, "28.00 %", "the grid's result")
    wait_for("the result's change announced", lambda: "28.00 %" in events.names)

    press(find(main, pyatspi.ROLE_PUSH_BUTTON, "Chi Tiết"))
    details = window(app, "Chi Tiết Cộng Thương Tích")
    wait_for("a step row naming both values",
             lambda: [a for a in find_all(details, pyatspi.ROLE_LABEL)
                      if "28.00" in name_of(a)])
    # "Sao chép": the working is pasted back into the lookup window's search below.
    press(find(details, pyatspi.ROLE_PUSH_BUTTON, "Sao chép cách tính"))
    press(find(details, pyatspi.ROLE_PUSH_BUTTON, "Đóng"))
    wait_for("the step detail to close", lambda: not top_level(app, "Chi Tiết Cộng Thương Tích"))
    return main


def top_level(app, name):
    """The program's windows of that name on screen; a closed window the program keeps
    hidden for its next use is not."""
    return [w for w in (app.get_child_at_index(i) for i in range(fresh(app).get_child_count()))
            if w is not None and name_of(w) == name
            and fresh(w).get_state_set().contains(Atspi.StateType.SHOWING)]


def field_reads(root, name, text):
    wait_for("%r to read %r" % (name, text),
             lambda: text_of(find(root, pyatspi.ROLE_TEXT, name)) == text)


KEYSYMS = {"Down": 0xFF54, "Return": 0xFF0D, "Escape": 0xFF1B}


def key(name):
    """A key pressed and released, as the keyboard would, into the focused window."""
    Atspi.generate_keyboard_event(KEYSYMS[name], None, Atspi.KeySynthType.SYM)


def focus(acc):
    component = acc.get_component_iface()
    if component is None or not component.grab_focus():
        raise Fault("%r takes no focus" % name_of(acc))
    wait_for("%r to have the focus" % name_of(acc),
             lambda: fresh(acc).get_state_set().contains(Atspi.StateType.FOCUSED))


def lookup_window(app, main):
    press(find(main, pyatspi.ROLE_PUSH_BUTTON, "Tra Cứu"))
    lookup = window(app, "Tra Cứu Phụ Lục Thông Tư 22/2019/TT-BYT")
    search = find(lookup, pyatspi.ROLE_TEXT, "Tìm mục trong phụ lục")

    # The step detail's "Sao chép" left the working on the clipboard.
    editable = search.get_editable_text_iface()
    editable.paste_text(0)
    wait_for("the pasted working",
             lambda: "Tổng tỷ lệ % TTCT = 20 + 8,00 = 28,00%" in text_of(search))

    type_into(search, "xuong dui co gay")
    wait_for("the count of results",
             lambda: [a for a in find_all(lookup, pyatspi.ROLE_NOTIFICATION)
                      if re.fullmatch(r"\d+ mục", name_of(a))])
    # A reader selects a row through the list's table interface (Qt 6.4 has no Selection
    # interface); the selection moves to that row alone.
    results = find(lookup, pyatspi.ROLE_LIST, "Kết quả tra cứu")
    table = results.get_table_iface()
    if table is None or not table.add_row_selection(1):
        raise Fault("the results list takes no row selection through the bus")
    wait_for("the second result selected", lambda: list(table.get_selected_rows()) == [1])
    # Down, Down in the search field, Enter picks the third result.
    focus(search)
    for keysym in ("Down", "Down", "Return"):
        key(keysym)
    expect_label(lookup, "Chương 7, mục VII.8.2", "the picked item's title")
    value = find(lookup, pyatspi.ROLE_TEXT, "Tỷ lệ chọn cho mục này (%)")
    type_into(value, "33")
    press(find(lookup, pyatspi.ROLE_PUSH_BUTTON, "Thêm vào bảng"))
    # A notification, so that it is spoken where the focus is.
    wait_for("the lookup's report", lambda: find_all(
        lookup, pyatspi.ROLE_NOTIFICATION, "Đã thêm 33 vào ô số 2 (hàng 1, cột 2)."))
    field_reads(main, "Thương tích 2", "33")
    key("Escape")
    wait_for("the lookup window to close",
             lambda: not top_level(app, "Tra Cứu Phụ Lục Thông Tư 22/2019/TT-BYT"))


def case_details(app, main):
    bar = wait_for("the menu bar", lambda: (find_all(main, pyatspi.ROLE_MENU_BAR) or [None])[0])

    def open_details():
        # The bar's titles are items with their menu below them, as Orca walks them.
        title = find(bar, pyatspi.ROLE_MENU_ITEM, "Vụ việc")
        do(title, "ShowMenu")
        menu = find(title, pyatspi.ROLE_POPUP_MENU, "Vụ việc")
        press(find(menu, pyatspi.ROLE_MENU_ITEM, "Thông tin vụ việc…"))
        return window(app, "Thông tin vụ việc", pyatspi.ROLE_DIALOG)

    dialog = open_details()
    type_into(find(dialog, pyatspi.ROLE_TEXT, "Họ và tên"), "Nguyễn Văn A")
    press(find(dialog, pyatspi.ROLE_PUSH_BUTTON, "Đồng ý"))
    wait_for("the dialog to close", lambda: not top_level(app, "Thông tin vụ việc"))
    dialog = open_details()
    field_reads(dialog, "Họ và tên", "Nguyễn Văn A")
    press(find(dialog, pyatspi.ROLE_PUSH_BUTTON, "Huỷ"))
    wait_for("the dialog to close", lambda: not top_level(app, "Thông tin vụ việc"))


def injury_notes(app, main):
    """A description written from "Chi Tiết", then read in the table of injuries."""
    press(find(main, pyatspi.ROLE_PUSH_BUTTON, "Chi Tiết"))
    details = window(app, "Chi Tiết Cộng Thương Tích")
    press(find(details, pyatspi.ROLE_PUSH_BUTTON, "Sửa mô tả thương tích 1"))
    dialog = window(app, "Mô tả thương tích", pyatspi.ROLE_DIALOG)
    type_into(find(dialog, pyatspi.ROLE_TEXT, "Mô tả"), "Gãy xương sườn 5 bên phải")
    press(find(dialog, pyatspi.ROLE_PUSH_BUTTON, "Đồng ý"))
    wait_for("the notes dialog to close", lambda: not top_level(app, "Mô tả thương tích"))
    expect_label(details, "Mô tả: Gãy xương sườn 5 bên phải", "the step's new description")
    press(find(details, pyatspi.ROLE_PUSH_BUTTON, "Đóng"))

    bar = wait_for("the menu bar", lambda: (find_all(main, pyatspi.ROLE_MENU_BAR) or [None])[0])
    title = find(bar, pyatspi.ROLE_MENU_ITEM, "Vụ việc")
    do(title, "ShowMenu")
    menu = find(title, pyatspi.ROLE_POPUP_MENU, "Vụ việc")
    press(find(menu, pyatspi.ROLE_MENU_ITEM, "Bảng thương tích…"))
    # Unsaved changes: the title says so, as the main window's does.
    name = "Bảng thương tích*"
    table_window = window(app, name)
    table = find(table_window, pyatspi.ROLE_TABLE, "Bảng thương tích")
    find(table, pyatspi.ROLE_TABLE_CELL, "Gãy xương sườn 5 bên phải")
    find(table, pyatspi.ROLE_TABLE_CELL, "30")
    press(find(table_window, pyatspi.ROLE_PUSH_BUTTON, "Mô tả đầy đủ của thương tích đang chọn"))
    dialog = window(app, "Mô tả thương tích", pyatspi.ROLE_DIALOG)
    field_reads(dialog, "Mô tả", "Gãy xương sườn 5 bên phải")
    press(find(dialog, pyatspi.ROLE_PUSH_BUTTON, "Huỷ"))
    wait_for("the notes dialog to close", lambda: not top_level(app, "Mô tả thương tích"))
    press(find(table_window, pyatspi.ROLE_PUSH_BUTTON, "Đóng"))
    wait_for("the table to close", lambda: not top_level(app, name))


def zoom_percent(root):
    """The burn chart's zoom label as a number: its percent once rendered."""
    for label in find_all(root, pyatspi.ROLE_LABEL):
        match = re.fullmatch(r"(\d+)%", name_of(label))
        if match:
            return int(match.group(1))
    return None


def zooms_in(root, what):
    before = wait_for(what + "'s zoom in percent", lambda: zoom_percent(root))
    press(find(root, pyatspi.ROLE_PUSH_BUTTON, "+"))
    wait_for(what + " to zoom in from %d%%" % before,
             lambda: (zoom_percent(root) or 0) > before)


def formula_cards(app, main):
    press(find(main, pyatspi.ROLE_PUSH_BUTTON, "Nâng Cao"))
    formulas = window(app, "CÔNG THỨC TỔNG HỢP")
    computes = wait_for("five TÍNH buttons",
                        lambda: (lambda b: b if len(b) == 5 else None)(
                            find_all(formulas, pyatspi.ROLE_PUSH_BUTTON, "TÍNH")))
    cases = [
        ({"a lớn": "10", "b nhỏ": "10"}, "Chu vi ≈ 62.831853\n"),
        ({"a lớn": "10", "b nhỏ": "5"}, "S ≈ 157.000000"),
        ({"a": "6", "b": "8"}, "c ≈ 10.000000"),
        ({"a": "10", "b": "10", "c": "10", "d": "10", "α°": "90", "γ°": "90"},
         "s = 20.000000\nS ≈ 100.000000"),
        ({"W1": "10", "W2": "20", "L": "10"}, "S ≈ 150.000000"),
    ]
    for number, (button, (fields, expected)) in enumerate(zip(computes, cases), start=1):
        card = button.get_parent().get_parent()
        for field, value in fields.items():
            type_into(find(card, pyatspi.ROLE_TEXT, field), value)
        press(button)
        # A result is announced where it appears: a notification named by its text.
        wait_for("card %d's result %r" % (number, expected),
                 lambda: [a for a in find_all(card, pyatspi.ROLE_NOTIFICATION)
                          if name_of(a).startswith(expected)])

    # The burn chart card zooms in, and its full-size viewer opens, zooms in and closes.
    burn_card = find(formulas, pyatspi.ROLE_PUSH_BUTTON, "Mở lớn").get_parent()
    zooms_in(burn_card, "the card")
    press(find(burn_card, pyatspi.ROLE_PUSH_BUTTON, "Mở lớn"))
    viewer = window(app, "% BỎNG THEO VÙNG CƠ THỂ - XEM LỚN")
    zooms_in(viewer, "the viewer")
    press(find(viewer, pyatspi.ROLE_PUSH_BUTTON, "Đóng"))
    wait_for("the viewer to close", lambda: not [
        w for w in (app.get_child_at_index(i) for i in range(fresh(app).get_child_count()))
        if w is not None and name_of(w) == "% BỎNG THEO VÙNG CƠ THỂ - XEM LỚN"])
    scar_card(app, formulas, main)


def scar_card(app, formulas, main):
    press(find(formulas, pyatspi.ROLE_PUSH_BUTTON, "Sẹo, diện tích da / bỏng…"))
    rates = window(app, "SẸO VÀ DIỆN TÍCH DA")
    card = find(rates, pyatspi.ROLE_TEXT, "Chiều dài sẹo (cm)")
    while not find_all(card, pyatspi.ROLE_PUSH_BUTTON, "TÍNH"):
        card = card.get_parent()
    type_into(find(card, pyatspi.ROLE_TEXT, "Chiều dài sẹo (cm)"), "6")
    type_into(find(card, pyatspi.ROLE_TEXT, "Chiều rộng sẹo (cm)"), "0,4")
    press(find(card, pyatspi.ROLE_PUSH_BUTTON, "TÍNH"))

    def result():
        return [a for a in find_all(card, pyatspi.ROLE_NOTIFICATION)
                if name_of(a).startswith("Sẹo trung bình (dài 6 cm × rộng 0,4 cm)")]

    wait_for("the scar card's result", result)
    press(find(card, pyatspi.ROLE_PUSH_BUTTON, "Thêm vào bảng"))
    field_reads(main, "Thương tích 3", "2")


def chapter_viewer(app, main):
    press(find(main, pyatspi.ROLE_PUSH_BUTTON, "Thông Tư 22"))
    viewer = window(app, "THÔNG TƯ 22/2019/TT-BYT")
    cards = wait_for("twelve chapter cards",
                     lambda: (lambda c: c if len(c) == 12 else None)(
                         [b for b in find_all(viewer, pyatspi.ROLE_PUSH_BUTTON)
                          if name_of(b).startswith("CHƯƠNG")]))
    chapter = cards[6]
    chapter_name = name_of(chapter)
    press(chapter)
    wait_for("the chapter label to name " + repr(chapter_name),
             lambda: len(find_all(viewer, pyatspi.ROLE_LABEL, chapter_name)) > 0)

    press(find(viewer, pyatspi.ROLE_PUSH_BUTTON, "Phóng to"))
    expect_label(viewer, "149%", "the zoom")
    press(find(viewer, pyatspi.ROLE_PUSH_BUTTON, "130%"))
    expect_label(viewer, "130%", "the zoom")
    press(find(viewer, pyatspi.ROLE_PUSH_BUTTON, "Thu nhỏ"))
    expect_label(viewer, "113%", "the zoom")

    type_into(find(viewer, pyatspi.ROLE_TEXT, "Tìm"), "tổn thương")
    press(find(viewer, pyatspi.ROLE_PUSH_BUTTON, "Tìm kiếm"))

    def status():
        for label in find_all(viewer, pyatspi.ROLE_NOTIFICATION):
            text = name_of(label)
            if "'tổn thương': " in text:
                return text
        return None

    first = wait_for("the search's status", lambda: (lambda s: s if s and "(#1)" in s else None)(
        status()))
    press(find(viewer, pyatspi.ROLE_PUSH_BUTTON, "Kết quả sau"))
    wait_for("the second hit", lambda: (lambda s: s if s and "(#2)" in s else None)(status()))
    press(find(viewer, pyatspi.ROLE_PUSH_BUTTON, "Kết quả trước"))
    wait_for("the first hit again", lambda: status() == first)


def main():
    program = sys.argv[1]
    desktop = pyatspi.Registry.getDesktop(0)  # starts the accessibility bus when needed
    events = NameEvents()
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    proc = subprocess.Popen([program], env=env)
    try:
        app = wait_for("the program on the bus", lambda: next(
            (a for a in (desktop.get_child_at_index(i) for i in range(desktop.get_child_count()))
             if a is not None and a.get_process_id() == proc.pid), None))
        main_window = grid_and_details(app, events)
        lookup_window(app, main_window)
        case_details(app, main_window)
        injury_notes(app, main_window)
        formula_cards(app, main_window)
        chapter_viewer(app, main_window)
        if proc.poll() is not None:
            raise Fault("the program ended with status %d" % proc.returncode)
    except Fault as fault:
        print("atspi_drive: FAIL: %s" % fault, file=sys.stderr)
        return 1
    finally:
        if proc.poll() is None:
            proc.kill()
        proc.wait()
    print("atspi_drive: every window driven through the accessibility bus")
    return 0


if __name__ == "__main__":
    sys.exit(main())
