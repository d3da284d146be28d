// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FontMapping.h"

#include <QObject>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A window's stored layout: its properties and its controls, in the order they are created.
// Positions and sizes are pixels at 96 pixels per inch, which is what Qt's device-independent
// pixels are, so they are used as they stand on every screen.

enum class ControlKind { Image, Label, Edit, Button };
enum class SystemColor { BtnFace };
// Whether assistive technology is told of a label on its own when the label is shown.
enum class Announce { No, WhenShown };

inline constexpr int NoTabStop = -1;

struct ControlRow {
    ControlKind kind;
    const char *name;
    int left, top, width, height;  // a label sizes itself to its caption; its stored size is a note
    const char *caption;           // UTF-8; nullptr for none
    std::optional<FontSpec> font;  // std::nullopt: the window font
    bool visible;
    bool readOnly;
    int tabOrder;                  // NoTabStop for controls outside the tab order
    const char *onClick;           // name of the bound click handler; nullptr for none
    const char *picture;           // resource path of a picture slot's picture; nullptr for none
    const char *accessibleName;    // what assistive technology calls it; nullptr: its caption
    const char *accessibleDescription = nullptr;
    Announce announce = Announce::No;  // labels only
};

struct FormLayout {
    const char *caption;
    int left, top;       // of the window's outer frame on the screen
    int width, height;   // outer size, frame included
    SystemColor color;
    FontSpec font;
    int pixelsPerInch;
    int textHeight;
    std::vector<ControlRow> controls;
};

// The click handlers a window offers for binding, by name.
using ClickHandlers = std::map<std::string, std::function<void(QObject *sender)>>;
