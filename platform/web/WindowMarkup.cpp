// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/WindowMarkup.h"

#include "platform/StoredFont.h"
#include "platform/web/PageFiles.h"

#include <algorithm>
#include <cstdint>
#include <variant>
#include <vector>

namespace {

std::string px(int pixels)
{
    return std::to_string(pixels) + "px";
}

std::string cssColorOf(SystemColor color)
{
    switch (color) {
    case SystemColor::BtnFace: return "ButtonFace";
    }
    return "Canvas";
}

// `text` as HTML text or as an attribute's value in double quotes.
std::string escapedForHtml(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&#39;"; break;
        default: escaped += c; break;
        }
    }
    return escaped;
}

// A stored height of -h is a character height of h pixels, as a CSS font size is; the face is the
// page's own of the stand-in for the stored one.
std::string cssFontOf(const StoredFont &font)
{
    const int pixels = font.height < 0 ? -font.height : font.height;
    return std::string(font.bold ? "bold " : "") + px(pixels) + " \""
        + std::string(pageFaceOf(substituteFace(font.face))) + "\"";
}

// An element's opening tag, attribute by attribute, each value escaped.
class Tag {
public:
    explicit Tag(std::string_view name)
        : m_text("<" + std::string(name))
    {
    }
    Tag &attribute(std::string_view name, std::string_view value)
    {
        m_text += " " + std::string(name) + "=\"" + escapedForHtml(value) + "\"";
        return *this;
    }
    Tag &flag(std::string_view name, bool set = true)
    {
        if (set)
            m_text += " " + std::string(name);
        return *this;
    }
    std::string text() const { return m_text + ">"; }

private:
    std::string m_text;
};

// A label sizes itself to its caption; its stored size is a note.
std::string cornerOf(const Rect &bounds)
{
    return "left: " + px(bounds.left) + "; top: " + px(bounds.top);
}

std::string placeOf(const Rect &bounds)
{
    return cornerOf(bounds) + "; width: " + px(bounds.width) + "; height: " + px(bounds.height);
}

std::string withFont(const std::optional<StoredFont> &font, const std::string &place)
{
    return font ? "font: " + cssFontOf(*font) + "; " + place : place;
}

// A control's rule in the window's stylesheet: its place, and its face where it has one of its own.
std::string placeRule(const ControlRow &row, const std::string &declarations)
{
    return "main.window [data-name=\"" + std::string(row.name) + "\"] { " + declarations + "; }\n";
}

struct ControlMarkup {
    const ControlRow &row;
    bool focused;
    std::string &styles;

    std::string opening(Tag tag) const
    {
        tag.attribute("data-name", row.name).flag("hidden", !row.visible).flag("autofocus", focused);
        return tag.text();
    }

    std::string operator()(const ControlKind::Image &) const
    {
        styles += placeRule(row, placeOf(row.bounds));
        std::string html = opening(Tag("div").attribute("class", "control picture"));
        // Spoken in words, once; the written form, with the task's signs, is what a braille
        // display shows. A description would be read after the words, sign by sign.
        Tag image("img");
        image.attribute("alt", row.accessibleName).attribute("decoding", "sync");
        if (!row.accessibleDescription.empty())
            image.attribute("aria-braillelabel", row.accessibleDescription);
        return html + image.text() + "</div>";
    }
    std::string operator()(const ControlKind::Label &label) const
    {
        styles += placeRule(row, withFont(label.font, cornerOf(row.bounds)));
        std::string html = opening(Tag("div").attribute("class", "control label"));
        const std::string caption = escapedForHtml(label.caption);
        if (row.accessibleName.empty() || row.accessibleName == label.caption)
            return html + caption + "</div>";
        // Seen as written, read as spoken: a sign such as "o" is no word to a voice.
        return html + "<span aria-hidden=\"true\">" + caption + "</span><span class=\"spoken\">"
            + escapedForHtml(row.accessibleName) + "</span></div>";
    }
    std::string operator()(const ControlKind::Edit &edit) const
    {
        styles += placeRule(row, placeOf(row.bounds));
        // The pupil's own typing, unchanged: no suggestions, corrections or capitals of the browser's.
        Tag tag("input");
        tag.attribute("class", "control edit").attribute("type", "text").flag("readonly", edit.readOnly);
        tag.attribute("autocomplete", "off").attribute("autocapitalize", "off").attribute("spellcheck", "false");
        if (!row.accessibleName.empty())
            tag.attribute("aria-label", row.accessibleName);
        return opening(tag);
    }
    std::string operator()(const ControlKind::Button &button) const
    {
        styles += placeRule(row, withFont(button.font, placeOf(row.bounds)));
        // Outside any form, so never a default button; its id is how its clicks reach the program.
        Tag tag("button");
        tag.attribute("class", "control button").attribute("id", row.name).attribute("type", "button");
        return opening(tag) + escapedForHtml(button.caption) + "</button>";
    }
};

bool takesFocus(const ControlRow &row)
{
    return std::holds_alternative<ControlKind::Edit>(row.kind) || std::holds_alternative<ControlKind::Button>(row.kind);
}

// FNV-1a: a digest that tells one build's markup from another's, not a safeguard.
std::string digestOf(const std::string &text)
{
    std::uint32_t hash = 2166136261u;
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    std::string hex(8, '0');
    for (auto digit = hex.rbegin(); digit != hex.rend(); ++digit, hash >>= 4)
        *digit = "0123456789abcdef"[hash & 0xf];
    return hex;
}

} // namespace

WindowMarkup windowMarkup(const FormLayout &layout)
{
    // Pictures and labels first, in their stored order, so that the edit fields and buttons lie
    // above them; those in tab order after them, in that order, which is the page's. What lies
    // below every one of those comes last, as it is read on the desktop: the window's fields
    // before a line at its foot.
    int controlsEnd = 0;
    for (const ControlRow &row : layout.controls) {
        if (takesFocus(row))
            controlsEnd = std::max(controlsEnd, row.bounds.top + row.bounds.height);
    }
    std::vector<const ControlRow *> rows;
    std::vector<const ControlRow *> foot;
    for (const ControlRow &row : layout.controls) {
        if (!row.tabOrder())
            (controlsEnd > 0 && row.bounds.top >= controlsEnd ? foot : rows).push_back(&row);
    }
    const std::vector<const ControlRow *> stops = layout.tabStops();
    rows.insert(rows.end(), stops.begin(), stops.end());
    rows.insert(rows.end(), foot.begin(), foot.end());
    // The focus starts on the first control of the tab order that is shown.
    const auto first =
        std::find_if(rows.begin(), rows.end(), [](const ControlRow *row) { return row->visible && takesFocus(*row); });

    std::string inner;
    std::string styles = "main.window { width: " + px(layout.width) + "; height: " + px(layout.height)
        + "; background: " + cssColorOf(layout.color) + "; font: " + cssFontOf(layout.font) + "; }\n";
    // The window's caption, which a title bar would show, for those who read the page by its headings.
    inner += "<h1 class=\"spoken\">" + escapedForHtml(layout.caption) + "</h1>";
    for (auto at = rows.begin(); at != rows.end(); ++at)
        inner += std::visit(ControlMarkup{**at, at == first, styles}, (*at)->kind);
    // A live region with no role: a status bar would be one more place for a reader to stop at,
    // empty until the first task.
    inner += "<div class=\"spoken\" aria-live=\"polite\" aria-atomic=\"true\"></div>";

    // Hidden until a stylesheet shows it: a window without its places would be a heap of controls.
    Tag window("main");
    window.attribute("class", "window").attribute("aria-label", layout.caption).flag("hidden");
    const std::string stamp = digestOf(window.text() + inner + styles);
    window.attribute("data-markup", stamp);
    return {window.text() + inner + "</main>", styles, stamp};
}
