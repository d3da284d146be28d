// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/FormLayout.h"

#include <emscripten/val.h>

#include <string>
#include <string_view>

// The page as the platform layer uses it: elements made and placed from C++, and what the page's
// script (page.js) does for it.
namespace Page {

emscripten::val document();
emscripten::val create(std::string_view tag, std::string_view className);
void setStyle(const emscripten::val &element, std::string_view property, const std::string &value);
// Places an element at a rectangle of its window, in CSS pixels.
void place(const emscripten::val &element, const Rect &bounds);
// The CSS font of a stored font, by its stand-in face where the stored one is not shipped.
std::string cssFont(const StoredFont &font);

std::string fileName();
double devicePixelRatio();
// Delivers the window's clicks, and keeps the Tab key within its controls.
void listen(const emscripten::val &windowElement);
void watchDensity();
// Brings the focused control into view in the next frame, where the page is smaller than the window.
void revealFocus();
void showModal(const emscripten::val &dialog);

} // namespace Page
