// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// What a one-line field takes of a text pasted or dropped into it: the text up to its first line
// break ("\n", "\r\n" or a lone "\r"), all of it where it has none; tabs and every other character
// stay. This is the rule of the one-line edit control of Windows, with a lone "\r" taken as a line
// break too: that control would keep it, unseen, and the field would hold more than it shows.
// For any code unit (UTF-8, UTF-16): the breaks are ASCII and never part of another character.
template <class Char>
constexpr std::basic_string_view<Char> pastedLine(std::basic_string_view<Char> text)
{
    constexpr Char lineBreaks[] = {Char('\r'), Char('\n'), Char()};
    return text.substr(0, text.find_first_of(lineBreaks));
}
