#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The picture slot at device scale factors 1, 1.5 and 2: the screen shows, pixel for pixel, the
committed rendition drawn for that density, from the slot's top-left corner, clipped to the slot."""

import math
import os
import unittest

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
                browser = Browser(scale=scale, window_size="1001,803")
                try:
                    self.check_scale(browser, scale, rendition)
                finally:
                    browser.close()

    def check_scale(self, page, scale, rendition):
        page.open()
        self.assertEqual(page.script("return devicePixelRatio"), scale)
        page.new_task()
        number = int(page.shown_picture()[0][len("Image"):])
        image = page.element("Image%d" % number).find_element("css selector", "img")
        page.wait_for(lambda: page.script("return arguments[0].complete && arguments[0].naturalWidth > 0", image),
                      "the picture did not load")
        self.assertEqual(os.path.basename(image.get_property("currentSrc")),
                         (rendition % number).replace(".bmp", ".png"))
        slot = page.script("const r = arguments[0].getBoundingClientRect(); return [r.left, r.top]",
                           page.element("Image%d" % number))
        screen = pixels.read_png(page.driver.get_screenshot_as_png())
        page.screenshot("web-scale-%g.png" % scale)
        picture = pixels.read_bmp(os.path.join(page_session.OPTIONS.pictures, rendition % number))
        # The picture's last column falls outside the slot; below it the window's background shows.
        width = min(len(picture[0]), int(SLOT_WIDTH * scale))
        height = len(picture)
        # Where the slot begins between two device pixels, the browser puts the picture on one of them.
        candidates = [(x, y) for x in {math.floor(slot[0] * scale), math.ceil(slot[0] * scale)}
                      for y in {math.floor(slot[1] * scale), math.ceil(slot[1] * scale)}]
        (count, first), left, top = min((pixels.differences(picture, screen, x, y, width, height), x, y)
                                        for x, y in candidates)
        self.assertEqual(count, 0, "%d pixels differ from %s, the first %s" % (count, rendition % number, first))
        below = {screen[y][left + x] for y in range(top + height, int((slot[1] + SLOT_HEIGHT) * scale))
                 for x in range(width)}
        self.assertEqual(below, {screen[top + height][left - 2]}, "the window's background below the picture")


if __name__ == "__main__":
    page_session.main()
