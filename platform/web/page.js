// SPDX-License-Identifier: GPL-3.0-or-later
// The page's part of the platform layer that listens to the browser: the buttons' clicks, the Tab
// key at the ends of the window's tab order, the screen's density and the error box's closing.
// The rest is built from C++ (platform/web).
Module['page'] = {
    // The page file's name as the address bar shows it, undecoded where it is not valid.
    fileName: function () {
        const path = location.pathname;
        const name = path.substring(path.lastIndexOf('/') + 1);
        try {
            return decodeURIComponent(name);
        } catch (error) {
            return name;
        }
    },

    // Fetched now and kept, so that the image shows where it is first needed with the server gone.
    fetchAhead: function (address) {
        const image = new Image();
        image.src = address;
        (Module['page'].fetchedAhead = Module['page'].fetchedAhead || []).push(image);
    },

    utf8Of: function (text) {
        return new TextEncoder().encode(text);
    },

    listen: function (windowElement) {
        windowElement.addEventListener('click', function (event) {
            const button = event.target.closest('button');
            if (button && windowElement.contains(button))
                Module['pressButton'](button.id);
        });
        // The window's controls in tab order, as the desktop has them: from the last back to the
        // first and the other way, and into the window where no control holds the focus.
        document.addEventListener('keydown', function (event) {
            if (event.key !== 'Tab' || event.altKey || event.ctrlKey || event.metaKey)
                return;
            if (document.querySelector('dialog[open]'))
                return;
            const stops = Array.from(windowElement.querySelectorAll('button, input')).filter(function (control) {
                return !control.hidden;
            });
            if (stops.length === 0)
                return;
            const at = stops.indexOf(document.activeElement);
            const last = stops.length - 1;
            let next = null;
            if (at < 0)
                next = event.shiftKey ? stops[last] : stops[0];
            else if (!event.shiftKey && at === last)
                next = stops[0];
            else if (event.shiftKey && at === 0)
                next = stops[last];
            if (!next)
                return;
            event.preventDefault();
            next.focus();
            // A field entered with the keyboard has its whole text selected.
            if (next.tagName === 'INPUT')
                next.select();
        });
    },

    // Tells the program each time the page moves to a screen of another density, is zoomed, or
    // scales the window to another width (start.js).
    watchDensity: function () {
        const watch = function () {
            matchMedia('(resolution: ' + devicePixelRatio + 'dppx)').addEventListener('change', function () {
                Module['densityChanged']();
                watch();
            }, {once: true});
        };
        watch();
        addEventListener('kolmira-scaled', function () {
            Module['densityChanged']();
        });
    },

    // The window's own scale (its CSS zoom, where the page has fitted it into a narrow viewport)
    // times the screen's density.
    pictureDensity: function () {
        const window_ = document.querySelector('main.window');
        const zoom = window_ ? parseFloat(window_.style.zoom) || 1 : 1;
        return devicePixelRatio * zoom;
    },

    // Styles of a window the page was not written with, as a stylesheet of the page's own: a
    // policy that refuses inline styles lets a script's stylesheet be.
    adoptStyles: function (text) {
        const sheet = new CSSStyleSheet();
        sheet.replaceSync(text);
        document.adoptedStyleSheets = document.adoptedStyleSheets.concat([sheet]);
    },

    // A press that came while the program was loading arrives as its first event.
    takeEarlyPress: function () {
        performance.mark('kolmira-ready');
        const start = window.kolmiraStart;
        if (!start)
            return;
        const pressed = start.started();
        if (pressed)
            setTimeout(function () {
                Module['pressButton'](pressed);
            });
    },

    revealFocus: function () {
        requestAnimationFrame(function () {
            const focused = document.activeElement;
            if (focused && focused !== document.body)
                focused.scrollIntoView({block: 'nearest', inline: 'nearest'});
        });
    },

    // A text of megabytes laid out whole would hold the page for seconds: in pieces, each of which
    // the browser lays out only when it scrolls into view. The pieces start new lines where they
    // meet, every few thousand characters; the text reads as one, and copies as one: from the
    // selected text itself, since the browser would put a line break between two pieces and
    // leaves out the pieces it has not laid out (a field's text, which the long ones quote, has no
    // line break of its own).
    setLongText: function (element, text) {
        const piece = 8192;
        if (!element.kolmiraCopies) {
            element.kolmiraCopies = true;
            element.addEventListener('copy', function (event) {
                if (!element.querySelector('.long-text-piece'))
                    return;
                const selection = getSelection();
                let copied = '';
                for (let range = 0; range < selection.rangeCount; ++range)
                    copied += selection.getRangeAt(range).toString();
                event.clipboardData.setData('text/plain', copied.replace(/\n/g, ''));
                event.preventDefault();
            });
        }
        // A text of a line or a few is laid out as any other.
        if (text.length <= 1024) {
            element.textContent = text;
            return;
        }
        const pieces = [];
        for (let at = 0; at < text.length; at += piece) {
            const part = document.createElement('span');
            part.className = 'long-text-piece';
            part.textContent = text.substring(at, at + piece);
            pieces.push(part);
        }
        element.replaceChildren.apply(element, pieces);
    },

    // Keys in the error box: Enter closes it as its OK does and goes no further, so it presses
    // nothing behind the box either; Tab and Shift+Tab stay on its one button, as on a desktop
    // message box, instead of leaving the page for the browser's own controls. Escape closes a
    // modal dialog by itself.
    dialogKey: function (event) {
        if (event.key === 'Enter') {
            event.preventDefault();
            Module['page'].closeBox(event.currentTarget);
        } else if (event.key === 'Tab') {
            event.preventDefault();
            const button = event.currentTarget.querySelector('button');
            if (button)
                button.focus();
        }
    },

    closeDialog: function (event) {
        Module['page'].closeBox(event.currentTarget.closest('dialog'));
    },

    closeBox: function (dialog) {
        dialog.dataset.settling = 'closing';
        dialog.close();
    },

    // A screen reader must hear the box as a desktop box is heard: its title and message, then
    // OK; and when it closes, the control that has the focus again, and nothing from before.
    // - The live region is emptied, else the browser reports its kept words as new when the
    //   page behind comes back.
    // - The focus leaves the page a moment before the box opens: else the reader's place is in
    //   the page that the modal box takes out of the tree, the reader moves it into the box
    //   unheard, and the focus on OK is no news to it.
    // - The focus comes back once the page is in the tree again, and by way of the window's
    //   hidden heading: a reader whose place was on OK, gone with the box, takes the next focus
    //   in silence as where it now is.
    showModal: function (dialog) {
        if (dialog.open || dialog.dataset.settling)
            return;
        const previous = document.activeElement;
        const settles = Module['page'].treeSettles;
        document.querySelectorAll('[aria-live]').forEach(function (region) {
            region.textContent = '';
        });
        // A field's caret or selection, left in the document's selection as the focus moves on,
        // would be walked back over the field's whole text to a place outside the inert page:
        // seconds for a pasted text of megabytes. The field keeps its own.
        const selection = getSelection();
        const anchored = selection.anchorNode && selection.anchorNode.childNodes[selection.anchorOffset];
        if (anchored && (anchored.tagName === 'INPUT' || anchored.tagName === 'TEXTAREA'))
            selection.removeAllRanges();
        if (previous && previous !== document.body)
            previous.blur();
        // Marks the box while it is on its way in or out, for whoever waits for it to be shown
        // or gone with the focus back.
        dialog.dataset.settling = 'opening';
        // Escape closes it by itself; its cancel, which comes first, marks it.
        const onCancel = function () {
            dialog.dataset.settling = 'closing';
        };
        dialog.addEventListener('cancel', onCancel);
        dialog.addEventListener('close', function () {
            dialog.removeEventListener('cancel', onCancel);
            dialog.dataset.settling = 'closing';
            const heading = previous && previous.closest('main') ? previous.closest('main').querySelector('h1') : null;
            setTimeout(function () {
                if (heading) {
                    heading.tabIndex = -1;
                    heading.focus({preventScroll: true});
                }
                setTimeout(function () {
                    if (heading)
                        heading.removeAttribute('tabindex');
                    if (previous && previous !== document.body && previous.isConnected && !previous.hidden)
                        previous.focus();
                    delete dialog.dataset.settling;
                }, settles);
            }, settles);
        }, {once: true});
        setTimeout(function () {
            dialog.showModal();
            delete dialog.dataset.settling;
        }, settles);
    },

    // Long enough for the browser to have told the accessibility tree of one change of focus or
    // of the page's modal state before the next comes.
    treeSettles: 100,
};
