#!/usr/bin/env python3
"""The real program's window on a bare X server: its size and place, the black sky view with
Jupiter's picture, the data strip's texts, the running clock, and the context menu on both
panels and on the picture."""

import x11_session as x11
import scene
from x11_session import check, poll


def complete_scene(session, picture, grey_frames):
    """The window's picture once every part is drawn; keeps any frame with a grey sky view."""

    def faults(shot):
        if scene.count(shot, 0, 0, 430, scene.DATA_TOP, lambda p: p == scene.PANEL_GREY):
            grey_frames.append(shot)
        # The moons stand wherever the present puts them. Two in front of the disk with their
        # shadows on it (a double transit) cover up to about 45 % of the picture, so half of it
        # must show; the dialog tests check all of it at a moment with nothing in front.
        return (
            scene.sky_faults(shot)
            + scene.jupiter_faults(shot, picture, least_share=0.5)
            + scene.data_strip_faults(shot)
        )

    return session.wait_for_shot(faults, 15, "the drawn window")


def body(session, args):
    check(args.picture, "--picture is needed")
    picture = x11.Image.from_file(args.picture)
    check((picture.width, picture.height) == (17, 16), "Jupiter's picture is not 17 x 16")

    left, top, width, height = session.window_geometry(session.window)
    check((width, height) == (430, 104), f"client area {width} x {height}, not 430 x 104")
    centred = ((x11.SCREEN_WIDTH - width) // 2, (x11.SCREEN_HEIGHT - height) // 2)
    check(
        abs(left - centred[0]) <= 1 and abs(top - centred[1]) <= 1,
        f"window at {left}, {top}, not centred at {centred}",
    )

    grey_frames = []
    first = complete_scene(session, picture, grey_frames)
    check(not grey_frames, f"{len(grey_frames)} frames showed a grey sky view")

    # The clock runs: the date-time and Julian date texts change within a few seconds.
    poll(
        lambda: not scene.region_equal(session.window_shot(), first, *scene.DATE_TEXT),
        5,
        "the date-time text to change",
    )
    later = session.window_shot()
    check(
        not scene.region_equal(later, first, *scene.JULIAN_TEXT),
        "the Julian date did not change with the time",
    )
    check(scene.region_equal(later, first, *scene.STEP_TEXT), "the step text changed by itself")

    # The context menu opens from both panels and from Jupiter's picture.
    for x, y in ((5, 60), (212, 31), (300, 100)):
        session.close_menu(session.open_menu(x, y))


if __name__ == "__main__":
    x11.run_test("e2e_window", body)
