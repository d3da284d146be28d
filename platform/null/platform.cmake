# SPDX-License-Identifier: GPL-3.0-or-later
# The null platform has no toolkit to set up. Its program builds and runs, showing nothing: the
# start-up and the window are built and the loop returns at once.
function(kolmira_platform_program target)
endfunction()
