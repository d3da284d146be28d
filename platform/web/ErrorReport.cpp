// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ErrorReport.h"

#include "platform/web/Page.h"
#include "platform/web/PageFiles.h"

using emscripten::val;

namespace {

// The page's one error box, made when it is first needed.
struct ErrorBox {
    val dialog;
    val title;
    val message;
};

ErrorBox makeErrorBox()
{
    ErrorBox box{Page::create("dialog", "error-report"), Page::create("h2", "error-title"),
                 Page::create("p", "error-message")};
    box.dialog.call<void>("setAttribute", std::string("role"), std::string("alertdialog"));
    box.title.set("id", std::string("error-title"));
    box.message.set("id", std::string("error-message"));
    // Named by its title and message together, as a desktop box is read when it opens: a reader
    // that names the page by its title would leave out a box named by the same word alone.
    box.dialog.call<void>("setAttribute", std::string("aria-labelledby"), std::string("error-title error-message"));

    val icon = Page::create("img", "error-icon");
    icon.set("src", pageFileAddress("stop.svg"));
    icon.set("alt", std::string(""));
    val body = Page::create("div", "error-body");
    body.call<void>("append", icon, box.message);

    val ok = Page::create("button", "error-ok");
    ok.set("type", std::string("button"));
    ok.set("textContent", std::string("OK"));
    ok.set("autofocus", true);
    val buttons = Page::create("div", "error-buttons");
    buttons.call<void>("append", ok);

    box.dialog.call<void>("append", box.title, body, buttons);
    Page::document()["body"].call<void>("append", box.dialog);
    // OK and Enter close it; Escape closes a modal dialog by itself; Tab stays on OK.
    box.dialog.set("onkeydown", val::module_property("page")["dialogKey"]);
    ok.set("onclick", val::module_property("page")["closeDialog"]);
    return box;
}

} // namespace

// Modal as the browser makes a dialog: the page behind it inert until it closes. It returns at
// once, as every event handler in a page must; the page's script gives the focus back when the
// box closes.
void ErrorReport::show(const std::string &title, const std::string &message)
{
    static ErrorBox box = makeErrorBox();
    box.title.set("textContent", title);
    Page::setLongText(box.message, message);
    if (box.dialog["open"].as<bool>())
        return;
    Page::showModal(box.dialog);
}

void ErrorReport::showStartupFailure(const std::string &message)
{
    show(startupFailureTitle, message);
}
