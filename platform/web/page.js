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

    // Tells the program each time the page moves to a screen of another density or is zoomed.
    watchDensity: function () {
        const watch = function () {
            matchMedia('(resolution: ' + devicePixelRatio + 'dppx)').addEventListener('change', function () {
                Module['densityChanged']();
                watch();
            }, {once: true});
        };
        watch();
    },

    // A press that came while the program was loading arrives as its first event.
    takeEarlyPress: function () {
        performance.mark('kolmira-ready');
        const early = window.kolmiraEarly;
        if (!early)
            return;
        removeEventListener('click', early.listener, true);
        delete window.kolmiraEarly;
        if (early.pressed)
            setTimeout(function () {
                Module['pressButton'](early.pressed);
            });
    },

    revealFocus: function () {
        requestAnimationFrame(function () {
            const focused = document.activeElement;
            if (focused && focused !== document.body)
                focused.scrollIntoView({block: 'nearest', inline: 'nearest'});
        });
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
