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
    // meet, every few thousand characters; the text reads as one, and copies as one (the browser
    // would put a line break between two pieces; a field's text, which the long ones quote, has
    // none of its own).
    setLongText: function (element, text) {
        const piece = 8192;
        if (!element.kolmiraCopies) {
            element.kolmiraCopies = true;
            element.addEventListener('copy', function (event) {
                if (!element.querySelector('.long-text-piece'))
                    return;
                event.clipboardData.setData('text/plain', getSelection().toString().replace(/\n/g, ''));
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

    // Enter closes the error box as its OK does; the key goes no further, so it presses nothing
    // behind the box either.
    closeOnEnter: function (event) {
        if (event.key !== 'Enter')
            return;
        event.preventDefault();
        event.currentTarget.close();
    },

    closeDialog: function (event) {
        event.currentTarget.closest('dialog').close();
    },

    // The focus goes back where it was when the box closes (OK, Enter or Escape).
    showModal: function (dialog) {
        const previous = document.activeElement;
        dialog.addEventListener('close', function () {
            if (previous && previous !== document.body && previous.isConnected && !previous.hidden)
                previous.focus();
        }, {once: true});
        // A field's caret or selection, left in the document's selection as the focus moved to a
        // button, would be walked back over the field's whole text to a place outside the inert
        // page: seconds for a pasted text of megabytes. The field keeps its own.
        const selection = getSelection();
        const anchored = selection.anchorNode && selection.anchorNode.childNodes[selection.anchorOffset];
        if (anchored && (anchored.tagName === 'INPUT' || anchored.tagName === 'TEXTAREA'))
            selection.removeAllRanges();
        dialog.showModal();
    },
};
