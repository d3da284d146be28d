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
        dialog.showModal();
    },
};
