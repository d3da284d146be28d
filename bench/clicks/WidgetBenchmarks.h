// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Destroys the windows the widget benchmarks showed; to be called while the application object
// still exists.
void closeBenchmarkWindows();
