// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtEdit.h"
#include "platform/qt/QtTranslations.h"
#include "tests/common/TestSupport.h"

#include <QLineEdit>
#include <QMenu>
#include <QTranslator>

#include <memory>

namespace {

// The entries of a menu, without their shortcuts.
QStringList entriesOf(const QMenu &menu)
{
    QStringList entries;
    for (const QAction *action : menu.actions()) {
        if (!action->isSeparator())
            entries.append(action->text().section(QLatin1Char('\t'), 0, 0));
    }
    return entries;
}

// The entries of a plain edit field's context menu, in whatever language Qt speaks now.
QStringList contextMenuEntries()
{
    QLineEdit edit;
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    return entriesOf(*menu);
}

// The entries of the menu our edit field opens when the pupil asks for its context menu.
QStringList editFieldMenuEntries()
{
    QWidget window;
    auto *edit = new QtEdit(&window);
    window.show();
    const QList<QMenu *> menus = openContextMenu(*edit);
    return menus.size() == 1 ? entriesOf(*menus.first()) : QStringList{"one menu expected"};
}

const QStringList Slovak{"&Späť", "Zn&ovu", "Vys&trihnúť", "&Kopírovať", "V&ložiť", "Odstrániť", "Vybrať všetko"};

} // namespace

class QtTranslationsTest : public QObject {
    Q_OBJECT

private slots:
    // The test runs in a Slovak session. Nothing shows Qt's texts at start, so the translation
    // waits until the edit field's menu needs it; then the menu, and Qt's texts from then on, are
    // Slovak.
    void qtsTextsAreSlovakOnASlovakDesktopOnceTheEditMenuOpens()
    {
        QCOMPARE(contextMenuEntries().last(), "Select All");
        QCOMPARE(editFieldMenuEntries(), Slovak);
        QCOMPARE(contextMenuEntries(), Slovak);
        QCOMPARE(editFieldMenuEntries(), Slovak);
        QCOMPARE(QCoreApplication::instance()->findChildren<QTranslator *>().size(), 1);
    }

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

        // Only this translator speaks while the row runs; the one installed for the user stays.
        QtTranslations::installForUser();
        const QList<QTranslator *> atStart = QCoreApplication::instance()->findChildren<QTranslator *>();
        for (QTranslator *translator : atStart)
            QCoreApplication::removeTranslator(translator);
        QTranslator translator;
        QtTranslations::load(translator, locale);
        QCoreApplication::installTranslator(&translator);
        const QString shown = contextMenuEntries().last();
        QCoreApplication::removeTranslator(&translator);
        for (QTranslator *installed : atStart)
            QCoreApplication::installTranslator(installed);

        QCOMPARE(shown, selectAll);
        QCOMPARE(contextMenuEntries(), Slovak);
    }
};

KOLMIRA_TEST_MAIN(QtTranslationsTest)
#include "tst_qttranslations.moc"
