// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/ExerciseState.h"
#include "exercise/TaskCatalogue.h"
#include "platform/qt/TForm.h"
#include "tests/common/ExerciseFakes.h"
#include "tests/common/TestSupport.h"
#include "window/Unit1.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <memory>

namespace {

// Every text the window shows or says while it is used, gathered from the window itself.
QSet<QString> heard;

// What assistive technology is told: the name of each object that is shown, the window's
// announcements and the retry message among them.
void noteWhatIsSaid(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::ObjectShow)
        return;
    if (QAccessibleInterface *shown = event->accessibleInterface())
        heard << shown->text(QAccessible::Name);
}

// The guide's pages: the Markdown pages and the manual pages in their language's own form.
QStringList guidePages()
{
    const QDir docs(QStringLiteral(KOLMIRA_DOCS));
    QStringList pages;
    for (const QString &name : docs.entryList({"navod*.md", "*.sk.1"}, QDir::Files, QDir::Name))
        pages << docs.filePath(name);
    return pages;
}

// A manual page's text as its reader sees it, for the few escapes a quotation holds there.
QString asRead(QString text)
{
    return text.replace(R"(\(aq)", "'").replace(R"(\-)", "-").replace(R"(\(Bq)", "„").replace(R"(\(lq)", "“");
}

} // namespace

// The guide quotes, between „ and “, only what the pupil sees in the window or hears of it. Each
// quotation must be one whole text of the real window, met as a pupil meets it: so a changed
// caption, message or announcement shows here as a page to mend.
class GuideTextsTest : public QObject {
    Q_OBJECT

private:
    ExerciseState state;
    ScriptedRandom random;
    std::unique_ptr<TForm1> form;

    QWidget *window() const { return widgetOf(*form); }
    template <typename Widget>
    Widget *control(const char *name) const
    {
        return window()->findChild<Widget *>(name);
    }

    // Notes what the window shows now: its title, the visible captions and field texts, and the
    // names and descriptions it gives assistive technology.
    void noteWhatIsShown()
    {
        heard << window()->windowTitle();
        for (QWidget *widget : window()->findChildren<QWidget *>()) {
            if (!widget->isVisible())
                continue;
            if (auto *label = qobject_cast<QLabel *>(widget))
                heard << label->text();
            if (auto *button = qobject_cast<QAbstractButton *>(widget))
                heard << button->text();
            if (auto *edit = qobject_cast<QLineEdit *>(widget))
                heard << edit->text();
            if (QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget))
                heard << accessible->text(QAccessible::Name) << accessible->text(QAccessible::Description);
        }
    }

    void pressWithSpace(const char *button)
    {
        QTest::keyClick(control<QAbstractButton>(button), Qt::Key_Space);
        noteWhatIsShown();
    }

    void answer(const QString &text)
    {
        QLineEdit *field = control<QLineEdit>("Edit3");
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    // Checks an answer the program cannot read, noting the error box it brings.
    void checkUnreadable(const QString &text)
    {
        answer(text);
        SeenBox seen;
        dismissNextMessageBox(seen, [](QMessageBox *box) {
            for (QAbstractButton *button : box->buttons())
                heard << button->text().remove('&');
        });
        pressWithSpace("Button2");
        QTRY_VERIFY(seen.seen);
        heard << seen.title << seen.text;
    }

private slots:
    void initTestCase()
    {
        // Assistive technology as the window sees it: on, and listened to by this test alone.
        QAccessible::installUpdateHandler(noteWhatIsSaid);
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        QVERIFY(QAccessible::isActive());

        form = std::make_unique<TForm1>(state, random);
        window()->show();
        window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window()));
        noteWhatIsShown();

        // Each task with every pair of operands, each answered as a pupil may: with a text that
        // is no number, with a lone "-" and right.
        for (const Task &task : TaskCatalogue::Tasks) {
            for (int a = TaskCatalogue::LowestOperand; a <= TaskCatalogue::HighestOperand; ++a) {
                for (int b = TaskCatalogue::LowestOperand; b <= TaskCatalogue::HighestOperand; ++b) {
                    random.draws = {task.number - 1, a - TaskCatalogue::LowestOperand,
                                    b - TaskCatalogue::LowestOperand};
                    pressWithSpace("Button1");
                    const bool answersFully = a == b;
                    if (answersFully) {
                        answer("abc");
                        pressWithSpace("Button2");
                        checkUnreadable("-");
                    }
                    answer(QString::number(task.expectedAnswer(a, b)));
                    pressWithSpace("Button2");
                }
            }
        }
        heard.remove(QString());
    }
    void cleanupTestCase() { form.reset(); }

    void everyQuotationIsTheProgramsOwnText_data()
    {
        QTest::addColumn<QString>("quotation");
        const QRegularExpression quoted(QStringLiteral("„([^“]*)“"));
        const QStringList pages = guidePages();
        QVERIFY2(!pages.isEmpty(), KOLMIRA_DOCS);
        for (const QString &path : pages) {
            QFile page(path);
            QVERIFY2(page.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(path));
            QString text = QString::fromUtf8(page.readAll());
            if (path.endsWith(".1"))
                text = asRead(text);
            int line = 1;
            qsizetype counted = 0;
            for (const QRegularExpressionMatch &match : quoted.globalMatch(text)) {
                line += text.mid(counted, match.capturedStart() - counted).count('\n');
                counted = match.capturedStart();
                const QString where = QStringLiteral("%1:%2").arg(QFileInfo(path).fileName()).arg(line);
                // A quotation may run over a line break of the page.
                const QString quotation = match.captured(1).simplified();
                QTest::newRow(qPrintable(where + " " + quotation)) << quotation;
            }
        }
    }
    void everyQuotationIsTheProgramsOwnText()
    {
        QFETCH(QString, quotation);
        QVERIFY2(heard.contains(quotation), "the window neither shows nor says this text");
    }

    // The guide names the catalogue's expressions, how many and which, in the catalogue's order.
    void theGuideNamesEveryExpressionOfTheCatalogue()
    {
        QFile page(QStringLiteral(KOLMIRA_DOCS "/navod.md"));
        QVERIFY2(page.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(page.fileName()));
        const QString text = QString::fromUtf8(page.readAll()).simplified();
        const QRegularExpressionMatch named =
            QRegularExpression(QStringLiteral("jedným z (\\S+) výrazov \\(([^)]*)\\)")).match(text);
        QVERIFY2(named.hasMatch(), "navod.md has no sentence „… jedným z N výrazov (…)“");
        // "one of n expressions": n in the genitive, as the sentence has it.
        const QStringList counts{{}, {}, "dvoch", "troch", "štyroch", "piatich", "šiestich", "siedmich", "ôsmich"};
        QVERIFY2(TaskCatalogue::TaskCount < counts.size(), "no word here for the catalogue's count of tasks");
        QVERIFY2(named.captured(1) == counts[TaskCatalogue::TaskCount],
                 qPrintable(QStringLiteral("navod.md names „%1“ expressions, the catalogue has %2 tasks")
                                .arg(named.captured(1))
                                .arg(TaskCatalogue::TaskCount)));
        QStringList formulas;
        for (const Task &task : TaskCatalogue::Tasks)
            formulas << QString::fromUtf8(task.formula.data(), qsizetype(task.formula.size()));
        QCOMPARE(named.captured(2).split(QStringLiteral(", ")), formulas);
    }
};

KOLMIRA_TEST_MAIN(GuideTextsTest)
#include "tst_guidetexts.moc"
