// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtTranslations.h"
#include "tests/common/TestSupport.h"

#include <QLineEdit>
#include <QMenu>
#include <QTranslator>

#include <memory>

namespace {

// The entries of an edit field's context menu, without their shortcuts.
QStringList contextMenuEntries()
{
    QLineEdit edit;
    // The caller owns the menu. It is also a child of the edit field, so it must be declared after
    // it: locals are destroyed in reverse order, and the menu goes before its parent could delete
    // it a second time.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList entries;
    // The texts are those of the translators installed when the menu was made. An entry such as
    // "&Undo", a tab and "Ctrl+Z" gives "&Undo"; the mnemonic's ampersand stays.
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator())
            entries.append(action->text().section(QLatin1Char('\t'), 0, 0));
    }
    return entries;
}

// In the menu's order, which the comparison needs; "select all" comes last, where the locale rows
// look for it.
const QStringList Slovak{"&Späť", "Zn&ovu", "Vys&trihnúť", "&Kopírovať", "V&ložiť", "Odstrániť", "Vybrať všetko"};

} // namespace

class QtTranslationsTest : public QObject {
    Q_OBJECT

private slots:
    // The test runs in a Slovak session: the application object took its language at start.
    void qtsTextsAreSlovakOnASlovakDesktop() { QCOMPARE(contextMenuEntries(), Slovak); }

    void qtsTextsFollowTheLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("selectAll");
        QTest::newRow("Slovak") << QLocale(QLocale::Slovak, QLocale::Slovakia) << "Vybrať všetko";
        QTest::newRow("Czech") << QLocale(QLocale::Czech, QLocale::Czechia) << "Vybrat vše";
        QTest::newRow("Slovak without a country") << QLocale(QLocale::Slovak) << "Vybrať všetko";
        QTest::newRow("a language Qt has no translation for") << QLocale(QLocale::Zulu) << "Select All";
        QTest::newRow("English: Qt's own texts") << QLocale(QLocale::English, QLocale::UnitedStates) << "Select All";
        QTest::newRow("C") << QLocale::c() << "Select All";
    }
    void qtsTextsFollowTheLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, selectAll);

        // Only this translator speaks while the row runs; the one installed at start stays.
        const QList<QTranslator *> atStart = QCoreApplication::instance()->findChildren<QTranslator *>();
        // Removing a translator neither deletes it nor changes its parent, so the pointers in
        // atStart stay good for installing again below.
        for (QTranslator *translator : atStart)
            QCoreApplication::removeTranslator(translator);
        QTranslator translator;
        QtTranslations::load(translator, locale);
        QCoreApplication::installTranslator(&translator);
        // Kept in a variable, not compared here: a failing QCOMPARE returns at once, which would
        // leave the start translators uninstalled for the following rows.
        const QString shown = contextMenuEntries().last();
        QCoreApplication::removeTranslator(&translator);
        for (QTranslator *installed : atStart)
            QCoreApplication::installTranslator(installed);

        QCOMPARE(shown, selectAll);
        // Shows that the start translators work again, so the next row begins from the same state.
        QCOMPARE(contextMenuEntries(), Slovak);
    }
};

KOLMIRA_TEST_MAIN(QtTranslationsTest)
#include "tst_qttranslations.moc"
