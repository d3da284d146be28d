#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The engine's start, where the browser cannot start: it fails, saying so, and leaves no process
it started (driver, X server, browser) and no folder behind. The engine's normal start and end
are what every other page test does."""

import os
import subprocess
import tempfile
import types
import unittest

import engines
import page_session

# The browser each engine starts, by the option that names it.
BROWSER_OPTION = {"chromium": "chromium", "firefox": "firefox", "webkit": "minibrowser"}


class RecordingPopen(subprocess.Popen):
    started = []

    def __init__(self, *arguments, **keywords):
        super().__init__(*arguments, **keywords)
        RecordingPopen.started.append(self)


class FailedStartTest(unittest.TestCase):
    def test_a_browser_that_cannot_start_leaves_nothing(self):
        options = types.SimpleNamespace(**vars(page_session.OPTIONS))
        setattr(options, BROWSER_OPTION[options.browser], "/bin/false")
        folders = []
        make_folder = tempfile.mkdtemp
        original = subprocess.Popen
        subprocess.Popen = RecordingPopen

        def recording_mkdtemp(*arguments, **keywords):
            folders.append(make_folder(*arguments, **keywords))
            return folders[-1]

        tempfile.mkdtemp = recording_mkdtemp
        try:
            with self.assertRaises(Exception) as failure:
                engines.start(options.browser, options).close()
        finally:
            subprocess.Popen = original
            tempfile.mkdtemp = make_folder
        print("the start failed with:", str(failure.exception).splitlines()[0])
        self.assertTrue(RecordingPopen.started, "the engine started nothing")
        for process in RecordingPopen.started:
            with self.subTest(process=process.args[0]):
                self.assertIsNotNone(process.poll(), "still running")
                # Nor anything it started in its session.
                with self.assertRaises(ProcessLookupError):
                    os.killpg(process.pid, 0)
        self.assertTrue(folders)
        self.assertEqual([folder for folder in folders if os.path.exists(folder)], [])


if __name__ == "__main__":
    page_session.main()
