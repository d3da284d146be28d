// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>

// The files of the page that hold a picture of the layout: the stored picture and each rendition
// drawn for a denser screen. The build writes the table from the pictures it puts in the page.
struct PageRendition {
    double ratio;          // device pixels a layout pixel; 1 for the stored picture
    const char *ratioText; // the ratio as the picture list spells it, for the page's srcset
    const char *file;      // its address in the page, at the build's version
};

// The renditions of the layout's picture `picture` ("pictures/task1.bmp"), the stored one first;
// empty when the page holds none.
std::span<const PageRendition> pageRenditionsOf(std::string_view picture);

// The address of a file of the page ("stop.svg") at the build's version, so that a new page never
// takes an old file from the browser's cache.
std::string pageFileAddress(std::string_view file);

// The page's name of the face that stands in for a stored one; the page's faces are renamed cuts.
std::string_view pageFaceOf(std::string_view standIn);
