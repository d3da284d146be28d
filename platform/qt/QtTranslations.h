// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLocale;
class QTranslator;

// Qt's own texts (an edit field's context menu, a message box's buttons) in the user's language,
// from the translations Qt ships. The program's own texts pass through no translator and stay as
// they are.
namespace QtTranslations {

// Loads Qt's base translation for the first of the locale's languages that has one. Returns
// false when none has (English, or the translations are not installed).
bool load(QTranslator &translator, const QLocale &locale);

// Loads the translation for the user's locale and installs it in the application, which owns it;
// once: later calls do nothing. Called where Qt's own texts are about to be shown, not at start,
// where nothing shows them.
void installForUser();

} // namespace QtTranslations
