// SPDX-License-Identifier: GPL-3.0-or-later
// The page's first script: it holds a button pressed before the program has started, fits the
// window into a viewport narrower than it, and loads the program once the window is on the
// screen, or says in the window's place why it cannot run.
//
// It lies beside the page under one name for every build, so that a page and the start script of
// another build (a folder half copied, a browser's stored file) still agree: it reads the
// program's address from the page (its preload of the script) and gives the program only what
// every build's program asks of it (window.kolmiraStart).
(function () {
    'use strict';

    const messages = {
        noWebAssembly: 'Tento prehliadač nevie spustiť Kolmiru: nemá zapnuté WebAssembly, ktoré Kolmira '
            + 'potrebuje. Otvorte ju v aktuálnom prehliadači (Chrome, Edge, Firefox alebo Safari), alebo '
            + 'požiadajte správcu počítačov, aby WebAssembly pre túto stránku povolil.',
        missing: 'Kolmira sa nenačítala: chýbajú jej súbory, napríklad keď sa práve kopíruje nová verzia. '
            + 'Stránka to o chvíľu skúsi znova sama; ak to trvá dlho, obnovte ju (kláves F5).',
        failed: 'Kolmira sa v tomto prehliadači nespustila. Obnovte stránku (kláves F5); ak sa to zopakuje, '
            + 'otvorte ju v aktuálnom prehliadači (Chrome, Edge, Firefox alebo Safari), alebo požiadajte '
            + 'o pomoc správcu počítačov.',
    };
    let pressed = null;
    let started = false;

    const windowElement = function () {
        return document.querySelector('main.window');
    };

    const holdPress = function (event) {
        const button = event.target.closest && event.target.closest('main.window button');
        if (button && !pressed)
            pressed = button.id;
    };
    addEventListener('click', holdPress, true);

    const clearFailure = function () {
        document.documentElement.classList.remove('start-failed');
        const note = document.querySelector('.start-failure');
        if (note)
            note.remove();
    };

    // In the window's place, as plain text.
    const fail = function (message) {
        if (started)
            return;
        let note = document.querySelector('.start-failure');
        if (!note) {
            note = document.createElement('p');
            note.className = 'start-failure';
            note.setAttribute('role', 'alert');
            const window_ = windowElement();
            if (window_)
                window_.before(note);
            else
                document.body.append(note);
        }
        note.textContent = message;
        document.documentElement.classList.add('start-failed');
    };

    // An exception the program's start-up did not catch (its compilation refused, say).
    const failOnError = function () {
        fail(messages.failed);
    };
    addEventListener('error', failOnError);

    // A window wider than the viewport (a phone, a narrow window) is made smaller to fit its width,
    // so that it opens whole and is never panned; the pupil may still zoom in.
    const fit = function () {
        const window_ = windowElement();
        if (!window_)
            return;
        const before = window_.style.zoom;
        window_.style.zoom = '';
        const width = window_.offsetWidth;
        // Measured again once fitted: the scroll bars of the window that did not fit are gone.
        for (let round = 0; round < 2; ++round) {
            const room = document.documentElement.clientWidth;
            window_.style.zoom = width > room && room > 0 ? String(room / width) : '';
        }
        if (window_.style.zoom !== before)
            dispatchEvent(new Event('kolmira-scaled'));
    };

    // A policy or a browser that refuses WebAssembly refuses the smallest module too: to compile it,
    // or (WebKit, under a policy) to make an instance of it.
    const canRunWebAssembly = function () {
        try {
            new WebAssembly.Instance(new WebAssembly.Module(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0])));
            return true;
        } catch (error) {
            return false;
        }
    };

    // A page the browser kept from before an update names files that are gone; the page the server
    // has now names others, and a reload takes it.
    const reloadIfPageChanged = function (address) {
        if (location.protocol === 'file:' || !window.fetch)
            return;
        fetch(location.href, {cache: 'no-cache'}).then(function (response) {
            return response.ok ? response.text() : '';
        }).then(function (text) {
            if (text.indexOf('<link rel="preload" href="') >= 0 && text.indexOf('href="' + address + '"') < 0)
                location.reload();
        }).catch(function () {});
    };

    const load = function (attempt) {
        const address = programAddress();
        const program = document.createElement('script');
        // Asked for again under an address of its own: WebKit answers a script asked for anew from
        // the failed answer it keeps for the page.
        program.src = attempt ? address + '?attempt=' + attempt : address;
        // Not there (yet): asked for again a little later, as a folder being copied gets it.
        program.addEventListener('error', function () {
            program.remove();
            fail(messages.missing);
            reloadIfPageChanged(address);
            setTimeout(load, 3000, (attempt || 0) + 1);
        });
        document.body.append(program);
    };

    // The same styles as a file beside the program, only where a policy refused those the page
    // carries: fetched on every visit, it would take the line from the program, and its faces'
    // rules would stand beside the page's. An older page names its stylesheet itself.
    const takeStylesheet = function (address) {
        let sheet = document.querySelector('link[rel=stylesheet]');
        if (!sheet) {
            if (getComputedStyle(document.documentElement).getPropertyValue('--kolmira-styles'))
                return;
            sheet = document.createElement('link');
            sheet.rel = 'stylesheet';
            sheet.href = address.replace(/[^/]*$/, 'kolmira.css');
            document.head.append(sheet);
        }
        // It lays the window out late.
        sheet.addEventListener('load', fit);
    };

    const programAddress = function () {
        return document.querySelector('link[rel=preload][as=script]').getAttribute('href');
    };

    const begin = function () {
        takeStylesheet(programAddress());
        fit();
        addEventListener('resize', fit);
        if (!canRunWebAssembly()) {
            fail(messages.noWebAssembly);
            return;
        }
        // Run once the window is on the screen, so that its first frame does not wait for the program.
        requestAnimationFrame(function () {
            setTimeout(load, 0, 0);
        });
    };

    // What the program takes once it runs: the press that came before it, if any.
    window.kolmiraStart = {
        started: function () {
            started = true;
            removeEventListener('click', holdPress, true);
            removeEventListener('error', failOnError);
            clearFailure();
            return pressed;
        },
    };

    if (document.readyState === 'loading')
        document.addEventListener('DOMContentLoaded', begin);
    else
        begin();
})();
