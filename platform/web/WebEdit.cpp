// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/WebEdit.h"

#include "platform/PastedText.h"
#include "platform/web/Page.h"

#include <emscripten/bind.h>

#include <string_view>

using emscripten::val;

namespace {

// A paste into a field. The browser's own paste puts a text of several lines on one line, their
// breaks turned into spaces; of a text with a line break the field takes the first line instead,
// put in as the browser puts in typed text, so that its undo takes it back.
void pasteIntoField(val event)
{
    const val data = event["clipboardData"];
    if (!data.as<bool>())
        return;
    const std::string offered = data.call<std::string>("getData", std::string("text/plain"));
    const std::string line(pastedLine(std::string_view(offered)));
    if (line.size() == offered.size())
        return;
    event.call<void>("preventDefault");
    const val field = event["currentTarget"];
    if (field["readOnly"].as<bool>())
        return;
    const val document = Page::document();
    const bool selection = field["selectionStart"].as<int>() != field["selectionEnd"].as<int>();
    if (line.empty()) {
        // An empty first line takes the selection away, and with none does nothing.
        if (selection)
            document.call<bool>("execCommand", std::string("delete"));
        return;
    }
    document.call<bool>("execCommand", std::string("insertText"), false, line);
}

} // namespace

EMSCRIPTEN_BINDINGS(kolmira_edit)
{
    emscripten::function("pasteIntoField", &pasteIntoField);
}

WebEdit::WebEdit(emscripten::val element)
    : WebControl(std::move(element))
{
    this->element().call<void>("addEventListener", std::string("paste"), val::module_property("pasteIntoField"));
}

std::string WebEdit::Text() const
{
    return Page::utf8Of(element()["value"]);
}

void WebEdit::changeText(const std::string &text)
{
    element().set("value", text);
}
