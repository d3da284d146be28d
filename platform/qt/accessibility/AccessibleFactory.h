// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How assistive technology sees the window and its controls: one factory for all of them, which
// the application installs once, before any window exists. The controls themselves only raise
// accessibility events.
namespace AccessibleFactory {

void install();

} // namespace AccessibleFactory
