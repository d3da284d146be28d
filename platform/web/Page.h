// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/web/WindowMarkup.h"

#include <emscripten/val.h>

#include <string>
#include <string_view>

// The page as the platform layer uses it: its elements from C++, and what the page's
// script (page.js) does for it.
namespace Page {

emscripten::val document();
emscripten::val create(std::string_view tag, std::string_view className);
// The page's element of the window that `markup` writes: the one the page was written with, or,
// where it carries none or another build's, one made from the markup, whose styles the page then
// takes as a stylesheet of its own.
emscripten::val windowOf(const WindowMarkup &markup);

// A text of the page (a field's value) as UTF-8, at the speed of a copy: a pasted answer may run
// to megabytes.
std::string utf8Of(const emscripten::val &text);

// Fetches a file of the page (an image) at once and keeps it, for a server that may go away.
void fetchAhead(const std::string &address);

std::string fileName();
// Device pixels a layout pixel of the window: the screen's density times the window's scale, where
// the page has made it smaller to fit a narrow viewport.
double pictureDensity();
// Delivers the window's clicks, and keeps the Tab key within its controls.
void listen(const emscripten::val &windowElement);
void watchDensity();
// Brings the focused control into view in the next frame, where the page is smaller than the window.
void revealFocus();
// Delivers a button's press that came before the program had started.
void takeEarlyPress();
void showModal(const emscripten::val &dialog);
// Sets the text of `element`, which may be very long (a pasted answer of megabytes), as its text
// content: the browser lays out only the part in view.
void setLongText(const emscripten::val &element, const std::string &text);

} // namespace Page
