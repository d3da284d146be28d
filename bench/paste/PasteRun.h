// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// One paste of `length` digits into the answer field of a freshly shown exercise window, then a
// check that opens the conversion error's box, and the field cleared, in this process: what it
// took and what it kept.
struct PasteFigures {
    double pasteMs = 0;  // from the paste key to the field drawn with the text
    double boxMs = 0;    // from the check click to the error box shown on the screen
    qint64 peakKiB = 0;  // the process's peak resident set, once the box is dismissed
    qint64 afterKiB = 0; // its resident set then, the text still in the field
    qint64 keptKiB = 0;  // its resident set once the pupil has cleared the field
};

PasteFigures measurePaste(qsizetype length);
