#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page as assistive technology gets it from Chromium (the DevTools protocol's accessibility
tree): names, roles, the picture's spoken and written forms, the live region and the error box;
and axe-core's rules, which find no violation in any state of the window."""

import json
import unittest

import page_session
from page_session import Browser


def ax_nodes(page):
    """The nodes Chromium exposes, as (role, name, description, properties), ignored ones left out."""
    nodes = []
    for node in page.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]:
        if node.get("ignored"):
            continue
        properties = {item["name"]: item["value"].get("value") for item in node.get("properties", [])}
        nodes.append((node.get("role", {}).get("value"), node.get("name", {}).get("value", ""),
                      node.get("description", {}).get("value", ""), properties))
    return nodes


def with_role(page, role):
    return [node for node in ax_nodes(page) if node[0] == role]


class AccessibilityTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.browser = Browser()
        with open(page_session.OPTIONS.axe, encoding="utf-8") as file:
            cls.axe = file.read()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()

    def setUp(self):
        self.page = self.browser.open()

    def spoken(self):
        """What the live region holds, as the accessibility tree has it."""
        # A live region of no role of its own, so that no empty status bar is a place to stop at.
        regions = [node for node in ax_nodes(self.page) if node[3].get("live") == "polite" and node[0] != "StaticText"]
        self.assertEqual(len(regions), 1, regions)
        self.assertTrue(regions[0][3].get("atomic"))
        texts = [node[1] for node in ax_nodes(self.page) if node[0] == "StaticText"]
        region = self.page.announced()
        self.assertIn(region, texts)
        return region

    def test_names_and_roles(self):
        page = self.page
        self.assertEqual(with_role(page, "heading"), [("heading", "Kolmira", "", {"level": 1})])
        self.assertEqual([node[1] for node in with_role(page, "button")], ["Ďalšiu úlohu"])
        # Before the first task no picture is there, for the eye or the ear.
        self.assertEqual(with_role(page, "image"), [])
        page.new_task()
        fields = {node[1]: node[3]["readonly"] for node in with_role(page, "textbox")}
        self.assertEqual(fields, {"Operand a": True, "Operand b": True, "Výsledok a krúžok b": False})
        self.assertEqual([node[1] for node in with_role(page, "button")], ["Skontroluj"])
        texts = {node[1] for node in ax_nodes(page) if node[0] == "StaticText"}
        self.assertTrue({"krúžok", "rovná sa"} <= texts)
        task = page.task()
        images = with_role(page, "image")
        self.assertEqual(len(images), 1)
        _, name, description, _ = images[0]
        self.assertIn("hodnotu výrazu " + task.spoken_formula + ".", name)
        self.assertIn("krúžok", name)
        # Read once, in words; the written form, with the task's signs, is for braille.
        self.assertEqual(description, "")
        written = page.script("return document.querySelector('[data-name^=Image]:not([hidden]) img')"
                              ".getAttribute('aria-braillelabel')")
        self.assertIn("hodnotu výrazu " + task.formula + " .", written)
        self.assertIn("∘", written)

    def test_live_region_tells_each_step(self):
        page = self.page
        page.new_task()
        task = page.task()
        self.assertEqual(self.spoken(), "Vypočítajte a krúžok b podľa výrazu %s, a je %s, b je %s."
                         % (task.spoken_formula, *(spoken_number(page.text(n)) for n in ("Edit1", "Edit2"))))
        page.type_answer(str(page.expected_answer() + 1))
        page.click("Button2")
        first = self.spoken()
        self.assertEqual(first.strip(), "Nesprávne, skúste znovu.")
        page.click("Button2")
        self.assertNotEqual(self.spoken(), first)
        page.type_answer(str(page.expected_answer()))
        page.click("Button2")
        self.assertEqual(self.spoken(), "Správne. Pokračujte tlačidlom Ďalšiu úlohu.")

    def test_error_box(self):
        page = self.page
        page.new_task()
        page.type_answer("-")
        page.click("Button2")
        self.assertIsNotNone(page.error_box())
        boxes = with_role(page, "alertdialog")
        self.assertEqual(len(boxes), 1)
        _, name, description, properties = boxes[0]
        # Named by title and message, as a reader speaks a desktop box when it opens.
        self.assertEqual((name, description), ("Kolmira '-' is not a valid integer value.", ""))
        self.assertTrue(properties.get("modal"))
        # Behind the modal box the window is out of reach.
        self.assertEqual([node[1] for node in with_role(page, "button")], ["OK"])

    def test_axe_finds_no_violation(self):
        page = self.page
        states = [("at start", lambda: None),
                  ("with a task and the retry message", lambda: (page.new_task(), page.type_answer("99999"),
                                                                 page.click("Button2"))),
                  ("with the error box", lambda: (page.type_answer("-"), page.click("Button2"), page.error_box()))]
        for state, reach in states:
            with self.subTest(state=state):
                reach()
                result = page.driver.execute_async_script(
                    self.axe + "\nconst done = arguments[arguments.length - 1];"
                    "axe.run(document).then(r => done({violations: r.violations.map(v => ({id: v.id,"
                    " nodes: v.nodes.map(n => n.html)})), passes: r.passes.length}))")
                self.assertEqual(result["violations"], [], json.dumps(result["violations"], ensure_ascii=False))
                self.assertGreater(result["passes"], 10)


def spoken_number(text):
    return "mínus " + text[1:] if text.startswith("-") else text


if __name__ == "__main__":
    page_session.main()
