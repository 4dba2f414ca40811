#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads the running kelbrin32 over AT-SPI as a screen reader does: the main
# window's tree (roles, names, states, labels), the grid as a table with its
# headers, then every dialog opened from the menus and the graph button, and
# what Tab brings into focus in the comparison. Run by tools/screen-reader-try.sh
# inside the D-Bus session that kelbrin32 runs in.
import sys
import time

import pyatspi

KEY_TAB = 23  # the X keycode of Tab


def app():
    for _ in range(100):
        for a in pyatspi.Registry.getDesktop(0):
            if a is not None and a.name == "kelbrin32":
                return a
        time.sleep(0.2)
    sys.exit("kelbrin32 never appeared on the AT-SPI bus")


def window(name, timeout=15.0, role=None):
    end = time.time() + timeout
    while time.time() < end:
        for w in app():
            if w is not None and w.name == name and (role is None or w.getRole() == role):
                return w
        time.sleep(0.2)
    return None


def states(acc):
    s = acc.getState()
    shown = [n for n, st in (("modal", pyatspi.STATE_MODAL), ("focusable", pyatspi.STATE_FOCUSABLE),
                             ("focused", pyatspi.STATE_FOCUSED)) if s.contains(st)]
    return " [" + ",".join(shown) + "]" if shown else ""


def relations(acc):
    out = []
    for r in acc.getRelationSet():
        kind = {pyatspi.RELATION_LABELLED_BY: "labelled-by", pyatspi.RELATION_LABEL_FOR: "label-for"}.get(
            r.getRelationType())
        if kind:
            out.append(kind + " " + repr(r.getTarget(0).name))
    return " {" + "; ".join(out) + "}" if out else ""


def line(acc):
    text = f"{acc.getRoleName()} {acc.name!r}"
    if acc.description:
        text += f" — {acc.description!r}"
    return text + states(acc) + relations(acc)


def dump(acc, depth=0):
    print("  " * depth + line(acc))
    if acc.getRole() == pyatspi.ROLE_TABLE or acc.getRole() == pyatspi.ROLE_TREE_TABLE:
        table(acc, depth + 1)
        return
    if acc.getRole() in (pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_TREE):
        for i in range(min(acc.childCount, 3)):
            print("  " * (depth + 1) + line(acc[i]))
        if acc.childCount > 3:
            print("  " * (depth + 1) + f"... {acc.childCount} items")
        return
    for child in acc:
        if child is not None and child.getState().contains(pyatspi.STATE_SHOWING):
            dump(child, depth + 1)


def table(acc, depth):
    t = acc.queryTable()
    pad = "  " * depth
    print(pad + f"{t.nRows} rows x {t.nColumns} columns")
    print(pad + "column headers: " + repr([t.getColumnDescription(c) for c in range(t.nColumns)]))
    print(pad + "row headers: " + repr([t.getRowDescription(r) for r in range(min(t.nRows, 6))]))
    for r in range(min(t.nRows, 3)):
        for c in range(t.nColumns):
            cell = t.getAccessibleAt(r, c)
            header = t.getColumnHeader(c)
            print(pad + f"({r},{c}) {cell.name!r} row {t.getRowDescription(r)!r} column "
                        f"{header.name if header else t.getColumnDescription(c)!r}")


def find(acc, role, name):
    if acc.getRole() == role and acc.name == name:
        return acc
    for child in acc:
        if child is not None:
            hit = find(child, role, name)
            if hit:
                return hit
    return None


def press(acc):
    # A modal dialog answers only once it closes: the call times out, the dialog stays open.
    try:
        acc.queryAction().doAction(0)
    except Exception:
        pass


def focused(acc):
    if acc.getState().contains(pyatspi.STATE_FOCUSED) and acc.getRole() != pyatspi.ROLE_DIALOG:
        return acc
    for child in acc:
        if child is not None:
            hit = focused(child)
            if hit:
                return hit
    return None


def focused_after_tab(dialog, times):
    heard = []
    for _ in range(times):
        pyatspi.Registry.generateKeyboardEvent(KEY_TAB, None, pyatspi.KEY_PRESSRELEASE)
        time.sleep(0.5)
        now = focused(dialog)
        heard.append(line(now) if now else "(nothing focused)")
    return heard


def main():
    # The start-up picture bears the program's name too: the main window is the frame.
    main_window = window("Kelbrin32 Tally", 30, pyatspi.ROLE_FRAME)
    if not main_window:
        sys.exit("the main window never appeared")
    time.sleep(2)  # the first tally
    print("== main window")
    dump(main_window)

    opened = [("menu item", "料金比較", "料金比較", "CANCEL"),
              ("menu item", "料金体制", "料金体制の設定", "Cancel"),
              ("menu item", "Hostﾌﾟﾛﾊﾟﾃｨ", "HOSTﾌﾟﾛﾊﾟﾃｨ", "ＯＫ"),
              ("menu item", "履歴ﾌｧｲﾙ", "履歴ﾌｧｲﾙ", "CANCEL"),
              ("push button", "グラフ", "ホストグラフ", "戻る"),
              ("menu item", "時間帯...", "時間帯別の接続時間", "閉じる"),
              ("menu item", "about", "about", "OK")]
    for role, opener, caption, closer in opened:
        target = find(main_window, pyatspi.ROLE_MENU_ITEM if role == "menu item" else pyatspi.ROLE_PUSH_BUTTON,
                      opener)
        if not target:
            print(f"== {caption}: no {role} {opener!r}")
            continue
        press(target)
        dialog = window(caption)
        if not dialog:
            print(f"== {caption}: did not open")
            continue
        print(f"== {caption}")
        dump(dialog)
        if caption == "料金比較":
            print("-- Tab, as a reader hears each focus:")
            for heard in focused_after_tab(dialog, 5):
                print("   " + heard)
        button = find(dialog, pyatspi.ROLE_PUSH_BUTTON, closer)
        if button:
            press(button)
        time.sleep(1)


main()
