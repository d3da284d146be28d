#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The picture slot at device scale factors 1, 1.5 and 2: the screen shows, pixel for pixel, the
committed rendition drawn for that density, from the slot's top-left corner, clipped to the slot."""

import math
import os
import time
import unittest

import engines
import page_session
import pixels
from page_session import Browser

# The scale factor, and the rendition drawn for it among the committed pictures.
SCALES = [(1, "task%d.bmp"), (1.5, "task%d@1.5x.bmp"), (2, "task%d@2x.bmp")]
SLOT_WIDTH, SLOT_HEIGHT = 617, 105


class DensityTest(unittest.TestCase):
    def test_slot_shows_the_rendition_of_the_screen(self):
        for scale, rendition in SCALES:
            with self.subTest(scale=scale):
                # An odd size puts the window, in the middle of the page, between device pixels.
                try:
                    browser = Browser(scale=scale, window_size="1001,803")
                except engines.Unsupported as reason:
                    self.skipTest(str(reason))
                try:
                    self.check_scale(browser, scale, rendition)
                finally:
                    browser.close()

    def test_slot_follows_a_change_of_density(self):
        # As when the window moves to a denser screen, or the page is zoomed.
        page = Browser(scale=1, window_size="1001,803")
        try:
            page.open()
            page.new_task()
            number = self.shown_number(page)
            self.wait_for_picture(page, number, "task%d.png" % number)
            try:
                page.set_scale(2)
            except engines.Unsupported as reason:
                self.skipTest(str(reason))
            # The browser tells of the change when it next draws the page.
            page.driver.get_screenshot_as_png()
            self.wait_for_picture(page, number, "task%d@2x.png" % number)
            self.compare(page, 2, "task%d@2x.bmp" % number, number, "web-scale-changed-to-2.png")
        finally:
            page.close()

    def check_scale(self, page, scale, rendition):
        page.open()
        self.assertEqual(page.script("return devicePixelRatio"), scale)
        page.new_task()
        number = self.shown_number(page)
        self.wait_for_picture(page, number, (rendition % number).replace(".bmp", ".png"))
        self.compare(page, scale, rendition % number, number, "web-scale-%g.png" % scale)

    def shown_number(self, page):
        return int(page.shown_picture()[0][len("Image"):])

    def wait_for_picture(self, page, number, file):
        image = page.element("Image%d" % number).find_element("css selector", "img")
        page.wait_for(lambda: page.script("return arguments[0].complete && arguments[0].naturalWidth > 0"
                                          " && arguments[0].currentSrc.split('?')[0].endsWith('/' + arguments[1])", image, file),
                      "the slot did not load %s but %s" % (file, image.get_property("currentSrc")))

    def compare(self, page, scale, rendition, number, screenshot):
        """The slot on the screen against the rendition; a screen that does not show it yet (a
        browser on a busy machine paints a loaded picture a while later) is taken again, until
        it does or the wait is over."""
        picture = pixels.read_bmp(os.path.join(page_session.OPTIONS.pictures, rendition))
        deadline = time.monotonic() + page_session.WAIT
        while True:
            try:
                self.compare_screen(page, scale, rendition, number, picture)
                break
            except AssertionError:
                if time.monotonic() > deadline:
                    page.screenshot(screenshot)
                    raise
                time.sleep(0.2)
        page.screenshot(screenshot)

    def compare_screen(self, page, scale, rendition, number, picture):
        slot = page.script("const r = arguments[0].getBoundingClientRect(); return [r.left, r.top]",
                           page.element("Image%d" % number))
        screen = pixels.read_png(page.driver.get_screenshot_as_png())
        # The picture's last column falls outside the slot; below it the window's background shows.
        width = min(len(picture[0]), int(SLOT_WIDTH * scale))
        height = len(picture)
        # Where the slot begins between two device pixels the browser puts the picture on a whole
        # one near it: found by every eighth row, then compared whole.
        candidates = [(round(slot[0] * scale) + dx, round(slot[1] * scale) + dy) for dx in range(-2, 3)
                      for dy in range(-2, 3)]
        sample = picture[::8]
        left, top = min(candidates, key=lambda at: sum(
            pixels.differences([row], screen, at[0], at[1] + 8 * i, width, 1)[0] for i, row in enumerate(sample)))
        count, first = pixels.differences(picture, screen, left, top, width, height)
        self.assertEqual(count, 0, "%d pixels differ from %s, the first %s" % (count, rendition, first))
        below = {screen[y][left + x] for y in range(top + height, int((slot[1] + SLOT_HEIGHT) * scale))
                 for x in range(width)}
        self.assertEqual(below, {screen[top + height][left - 2]}, "the window's background below the picture")

if __name__ == "__main__":
    page_session.main()
