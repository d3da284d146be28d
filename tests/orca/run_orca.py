# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts the screen reader from its Python package, logging what it does to a debug file.

The stock launcher looks for every process of its name on the machine and refuses to start, or
kills them, when it finds one; started this way it touches nothing but the buses it is given.
    run_orca.py PREFERENCES_DIR DEBUG_FILE
"""

import sys

from orca import debug

debug.debugLevel = debug.LEVEL_INFO
debug.debugFile = open(sys.argv[2], "w", buffering=1)

from orca import orca  # noqa: E402

manager = orca.getSettingsManager()
manager.activate(sys.argv[1], {"enableBraille": False, "enableSound": False})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
