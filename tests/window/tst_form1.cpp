// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/ExerciseState.h"
#include "exercise/TaskCatalogue.h"
#include "platform/qt/QtButton.h"
#include "platform/qt/QtEdit.h"
#include "platform/qt/QtImage.h"
#include "platform/qt/QtLabel.h"
#include "platform/qt/QtRect.h"
#include "platform/qt/TForm.h"
#include "tests/common/ExerciseFakes.h"
#include "tests/common/PictureSlots.h"
#include "tests/common/ReferenceTasks.h"
#include "tests/common/TestSupport.h"
#include "window/Form1Layout.h"
#include "window/Unit1.h"

#include <QAccessible>
#include <QClipboard>
#include <QFile>
#include <QFontInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>
#include <memory>

namespace {

// Where the stored layout puts the control of that name.
QRect storedBounds(std::string_view name)
{
    // The expected places come from the layout data itself, so the tests compare the window with
    // it instead of repeating coordinates.
    return qRectOf(Form1Layout().control(name).bounds);
}

} // namespace

// Each test works on a fresh form built by init, pressing its real controls. The random source is
// scripted, so a test decides which task comes next, and what the form writes to the state can be
// read back. Both are declared before the form and so outlive it.
class Form1Test : public QObject {
    Q_OBJECT

private:
    ExerciseState state;
    ScriptedRandom random;
    std::unique_ptr<TForm1> form;

    QWidget *window() const { return widgetOf(*form); }
    QWidget *controlNamed(const QString &name) const { return window()->findChild<QWidget *>(name); }
    QList<QtImage *> pictureSlots() const { return pictureSlotsOf(*form); }

    // The next new task will be task `task` with the given operands.
    void scriptTask(int task, int a, int b)
    {
        // The draws are used in this order: task, a, b. Each counts from 0, so task 5 is draw 4
        // and the lowest operand is draw 0.
        random.draws = {task - 1, a - TaskCatalogue::LowestOperand, b - TaskCatalogue::LowestOperand};
    }

    // Draws task `task` with the given operands through the real button.
    void drawTask(int task, int a, int b)
    {
        // The draws have to be in place before the click that uses them. Button1 must be visible,
        // so a running task has to be answered rightly before another is drawn.
        scriptTask(task, a, b);
        QTest::mouseClick(widgetOf(form->Button1), Qt::LeftButton);
    }

    // Tab, or Shift+Tab for Qt::Key_Backtab, from wherever the focus is; where it went.
    QWidget *afterTab(Qt::Key key = Qt::Key_Tab)
    {
        // After a new task no control has the focus; the key then goes to the window itself.
        QWidget *from = QApplication::focusWidget();
        // Qt reports Shift+Tab as a key of its own, Key_Backtab, still with the Shift modifier.
        QTest::keyClick(from ? from : window(), key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        return QApplication::focusWidget();
    }

    // The ways to press a focused button; the keypad's Enter comes with the keypad modifier.
    void pressWays()
    {
        // Shared by the _data functions of tests that end in press(); the strings must match those
        // press() compares with.
        QTest::addColumn<QString>("how");
        QTest::newRow("mouse click") << "click";
        QTest::newRow("Enter") << "enter";
        QTest::newRow("keypad Enter") << "keypad enter";
        QTest::newRow("Space") << "space";
    }
    // Key_Return is the main Enter key and Key_Enter the keypad's. A word not named here falls
    // through to Space.
    void press(QWidget *button, const QString &how)
    {
        if (how == "click")
            QTest::mouseClick(button, Qt::LeftButton);
        else if (how == "keypad enter")
            QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
        else
            QTest::keyClick(button, how == "enter" ? Qt::Key_Return : Qt::Key_Space);
    }

private slots:
    // Runs before each test and each data row. State and random source are reset before the form
    // is built on them, so nothing carries over from the row before.
    void init()
    {
        state = {};
        random = ScriptedRandom();
        form = std::make_unique<TForm1>(state, random);
        window()->show();
        window()->activateWindow();
        // Focus and key tests depend on an active window, so no test starts before the window
        // system has made it so.
        QVERIFY(QTest::qWaitForWindowActive(window()));
    }
    // The form goes first, before init overwrites the state and random source it was built on.
    void cleanup() { form.reset(); }

    // On a screen too small for the stored place (the suite runs this on a small one too), the
    // window moves just far enough to fit and keeps its size; where it fits, it stays.
    void theWindowMovesJustFarEnoughToFitTheScreen()
    {
        const FormLayout &layout = Form1Layout();
        const QRect area = window()->screen()->availableGeometry();
        // QRect::right() is the last pixel inside, hence the + 1. On an area 800 wide from 0, a
        // window 700 wide stored at 150 goes to min(150, 799 + 1 - 700) = 100. The outer max lets
        // a window larger than the area start at its left or top edge.
        const QPoint fitted(std::max(std::min(layout.left, area.right() + 1 - layout.width), area.left()),
                            std::max(std::min(layout.top, area.bottom() + 1 - layout.height), area.top()));
        QCOMPARE(window()->frameGeometry(), QRect(fitted, QSize(layout.width, layout.height)));
    }

    void theWindowAsStored()
    {
        QCOMPARE(window()->windowTitle(), QString("Kolmira"));
        // The stored size is the outer one: the client area gives the frame its share.
        const FormLayout &layout = Form1Layout();
        // Holds only on a screen where the stored place fits; elsewhere the window is moved, as
        // the test above allows.
        QCOMPARE(window()->frameGeometry(), QRect(layout.left, layout.top, layout.width, layout.height));
        // The frame's thickness depends on the window system, so it is asked for and taken off the
        // outer size.
        const QMargins frame = window()->windowHandle()->frameMargins();
        QCOMPARE(window()->size(), QSize(layout.width, layout.height).shrunkBy(frame));
        QCOMPARE(window()->backgroundRole(), QPalette::Button);
        QCOMPARE(QFontInfo(window()->font()).family(), QString("Liberation Sans"));
        // Set in pixels, not points, so the size does not vary with the screen's resolution
        // setting.
        QCOMPARE(window()->font().pixelSize(), 16);
    }

    void everyControlAsStored_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        const QString sans = "Liberation Sans";
        const QString serif = "Liberation Serif";
        // Fills the first two columns and returns the row, so each line below streams the
        // remaining five in column order. The name is both the row's label and the key for finding
        // the control and its stored bounds.
        const auto row = [](const char *name) -> QTestData & {
            return QTest::newRow(name) << QString(name) << storedBounds(name);
        };
        for (Control slot : TaskCatalogue::PictureSlots)
            row(nameOf(slot).data()) << false << "" << sans << 16 << false;
        row("Label1") << true << "o" << sans << 16 << false;
        row("Label2") << true << "=" << sans << 23 << false;
        row("Label3") << false << QString::fromUtf8("Nesprávne, skúste znovu.") << serif << 19 << true;
        // With an empty text here the wording is not compared; the test then asks only that the
        // label is not blank.
        row("Label4") << true << QString() << serif << 11 << false;
        row("Button1") << true << QString::fromUtf8("Ďalšiu úlohu") << serif << 16 << false;
        row("Edit1") << true << "" << sans << 16 << false;
        row("Edit2") << true << "" << sans << 16 << false;
        row("Edit3") << true << "" << sans << 16 << false;
        row("Button2") << false << "Skontroluj" << serif << 16 << false;
    }
    void everyControlAsStored()
    {
        QFETCH(QString, name);
        QFETCH(QRect, bounds);
        QFETCH(bool, visible);
        QFETCH(QString, text);
        QFETCH(QString, family);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);

        QWidget *control = controlNamed(name);
        QVERIFY(control);
        QCOMPARE(control->isVisible(), visible);
        QCOMPARE(control->pos(), bounds.topLeft());
        if (auto *label = dynamic_cast<QtLabel *>(control)) {
            // A hidden label takes its size when it is shown.
            label->SetVisible(true);
            // A failing QVERIFY returns from the test at once; the guard puts the label's
            // visibility back on that path as well.
            const auto hideAgain = qScopeGuard([&] { label->SetVisible(visible); });
            // A label sizes itself to its caption; our faces may differ from the stored size a little.
            QVERIFY2(qAbs(label->width() - bounds.width()) <= 3 || name == "Label4",
                     qPrintable(QString::number(label->width())));
            // The height may differ by three pixels for Label4 too, which is exempt from the width
            // check alone.
            QVERIFY2(qAbs(label->height() - bounds.height()) <= 3, qPrintable(QString::number(label->height())));
            // As plain text, a caption with angle brackets cannot be taken for markup.
            QCOMPARE(label->textFormat(), Qt::PlainText);
            if (!text.isEmpty())
                QCOMPARE(label->text(), text);
            QVERIFY(!label->text().isEmpty());
            // The label is exactly as large as its caption needs, whatever size was stored.
            QCOMPARE(label->sizeHint(), label->size());
        } else {
            QCOMPARE(control->size(), bounds.size());
        }
        if (auto *button = qobject_cast<QPushButton *>(control)) {
            QCOMPARE(button->text(), text);
            // A default button can be pressed by Enter from another control in a dialog; here
            // Enter must press just the button that has the focus.
            QVERIFY(!button->isDefault());
            QVERIFY(!button->autoDefault());
        }
        if (auto *edit = qobject_cast<QLineEdit *>(control)) {
            QCOMPARE(edit->text(), text);
            // Edit1 and Edit2 show the operands and cannot be edited; the answer goes into Edit3.
            QCOMPARE(edit->isReadOnly(), name != "Edit3");
        }
        // QFontInfo names the family really used, so a missing font that the system replaced fails
        // here, where font() would repeat the request.
        QCOMPARE(QFontInfo(control->font()).family(), family);
        QCOMPARE(control->font().pixelSize(), pixelSize);
        QCOMPARE(control->font().bold(), bold);
    }

    void theCreditsLineFitsTheWindowOnOneLine()
    {
        // right() is the last pixel the label covers, so it has to be strictly less than the
        // width.
        QVERIFY(widgetOf(form->Label4)->geometry().right() < window()->width());
        QVERIFY(!widgetOf(form->Label4)->wordWrap());
    }

    void labelsAndPicturesNeverTakeTheFocus()
    {
        QList<QWidget *> controls{widgetOf(form->Label1), widgetOf(form->Label2), widgetOf(form->Label3),
                                  widgetOf(form->Label4)};
        for (QtImage *slot : pictureSlots())
            controls << slot;
        for (QWidget *control : controls)
            QCOMPARE(control->focusPolicy(), Qt::NoFocus);
    }

    // Button2 is hidden until a task is drawn, so Tab goes from Edit3 straight back to Button1.
    void theFocusStartsOnButton1AndTabSkipsTheHiddenButton()
    {
        QCOMPARE(QApplication::focusWidget(), widgetOf(form->Button1));
        QCOMPARE(afterTab(), widgetOf(form->Edit1));
        QCOMPARE(afterTab(), widgetOf(form->Edit2));
        QCOMPARE(afterTab(), widgetOf(form->Edit3));
        QCOMPARE(afterTab(), widgetOf(form->Button1));
    }

    // The press hides Button1 while it has the focus, and no other control may inherit it. Tab
    // then starts at Edit1, and Button2 has taken Button1's place in the cycle.
    void aNewTaskLeavesNoFocusAndTabThenCyclesFromEdit1()
    {
        QTest::keyClick(widgetOf(form->Button1), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), nullptr);
        QCOMPARE(afterTab(), widgetOf(form->Edit1));
        QCOMPARE(afterTab(), widgetOf(form->Edit2));
        QCOMPARE(afterTab(), widgetOf(form->Edit3));
        QCOMPARE(afterTab(), widgetOf(form->Button2));
        QCOMPARE(afterTab(), widgetOf(form->Edit1));
    }

    void button1DrawsATask_data() { pressWays(); }
    void button1DrawsATask()
    {
        QFETCH(QString, how);
        random.draws = {4, 0, TaskCatalogue::OperandCount - 1}; // task 5, the lowest a, the highest b
        press(widgetOf(form->Button1), how);

        QCOMPARE(state.TaskNumber, 5);
        // Checks all the slots, so a picture left showing beside the right one fails as well.
        for (QWidget *slot : pictureSlots())
            QCOMPARE(slot->isVisible(), slot == widgetOf(form->Image5));
        QCOMPARE(widgetOf(form->Edit1)->text(), QString::number(TaskCatalogue::LowestOperand));
        QCOMPARE(widgetOf(form->Edit2)->text(), QString::number(TaskCatalogue::HighestOperand));
        // The answer field has to be empty, while the operand fields show the lowest and highest
        // values the script chose.
        QCOMPARE(widgetOf(form->Edit3)->text(), QString());
        QVERIFY(!widgetOf(form->Button1)->isVisible());
        QVERIFY(widgetOf(form->Button2)->isVisible());
        QVERIFY(!widgetOf(form->Label3)->isVisible());
    }

    void answersThroughTheRealControls_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("fieldAfter");
        QTest::addColumn<bool>("right");
        // Task 1 with a = 2, b = 1: 7.
        // clang-format off
        QTest::newRow("right") << "7" << "7" << true;
        // 007 converts to 7 and is accepted, and the field keeps the zeros as typed.
        QTest::newRow("right with leading zeros") << "007" << "007" << true;
        QTest::newRow("wrong") << "8" << "8" << false;
        // The check puts 0 in place of text that holds a letter, and 0 is then judged as an
        // answer: not 7, so wrong.
        QTest::newRow("not a number") << "7a" << "0" << false;
        QTest::newRow("non-ASCII") << QString::fromUtf8("7č") << "0" << false;
        // clang-format on
    }
    void answersThroughTheRealControls()
    {
        QFETCH(QString, typed);
        QFETCH(QString, fieldAfter);
        QFETCH(bool, right);
        drawTask(1, 2, 1);

        // The characters are sent as key events carrying their text, because keyClicks works
        // through Latin-1, which has no č.
        for (const QChar c : typed)
            QTest::sendKeyEvent(QTest::Click, widgetOf(form->Edit3), Qt::Key_unknown, QString(c), Qt::NoModifier);
        // The field takes letters too; replacing them is left to the check, not done while typing.
        QCOMPARE(widgetOf(form->Edit3)->text(), typed);
        QTest::mouseClick(widgetOf(form->Button2), Qt::LeftButton);

        QCOMPARE(widgetOf(form->Edit3)->text(), fieldAfter);
        QCOMPARE(widgetOf(form->Button1)->isVisible(), right);
        QCOMPARE(widgetOf(form->Button2)->isVisible(), !right);
        QCOMPARE(widgetOf(form->Label3)->isVisible(), !right);
        // The picture stays after the answer, right or wrong.
        QVERIFY(widgetOf(form->Image1)->isVisible());
    }

    // The shared table of pastes (tests/common/pasted_answers.json), with task 1 at a = -3, b = -1:
    // -9. Each is pasted with the keyboard over the field's text, selected as Tab selects it.
    void aPasteIsJudgedAsTheFieldShowsIt_data()
    {
        // held is the field's text after the paste, checked its text after the button press; the
        // two differ where the check replaces the text.
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<bool>("right");
        QFile file(QStringLiteral(KOLMIRA_PASTED_ANSWERS));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QJsonArray rows = QJsonDocument::fromJson(file.readAll())["pastes"].toArray();
        // A file that is not valid JSON gives an empty list, which without this line would leave
        // the test with no rows to judge.
        QVERIFY(!rows.isEmpty());
        // The table leaves the answer open, so it can be shared: {answer} becomes -9 here, in the
        // pasted text and both expected ones.
        const auto filled = [](const QJsonValue &text) { return text.toString().replace("{answer}", "-9"); };
        for (const QJsonValue &row : rows) {
            QTest::newRow(qPrintable(row["name"].toString()))
                << filled(row["pasted"]) << filled(row["held"]) << filled(row["checked"]) << row["right"].toBool();
        }
    }
    void aPasteIsJudgedAsTheFieldShowsIt()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, held);
        QFETCH(QString, checked);
        QFETCH(bool, right);
        drawTask(1, -3, -1);
        QtEdit *field = widgetOf(form->Edit3);
        // keyClicks sends to the field without giving it the focus, and a new task leaves none.
        // The setFocus below is therefore a real arrival by Tab, which selects the 5 so that the
        // paste replaces it.
        QTest::keyClicks(field, "5");
        field->setFocus(Qt::TabFocusReason);
        QCOMPARE(field->selectedText(), QString("5"));

        QGuiApplication::clipboard()->setText(pasted);
        QTest::keySequence(field, QKeySequence::Paste);
        QCOMPARE(field->text(), held);
        // Shown as held: Qt's line edit would show a line break as a space.
        QCOMPARE(field->displayText(), held);
        QTest::mouseClick(widgetOf(form->Button2), Qt::LeftButton);

        QCOMPARE(field->text(), checked);
        QCOMPARE(widgetOf(form->Button1)->isVisible(), right);
        QCOMPARE(widgetOf(form->Label3)->isVisible(), !right);
    }

    void aWrongThenARightAnswerEndsTheTask_data() { pressWays(); }
    void aWrongThenARightAnswerEndsTheTask()
    {
        QFETCH(QString, how);
        // 24 is one off the right answer, so it converts without trouble and is simply wrong.
        drawTask(3, 3, 4); // 25
        QTest::keyClicks(widgetOf(form->Edit3), "24");
        press(widgetOf(form->Button2), how);
        QVERIFY(widgetOf(form->Label3)->isVisible());

        // Without the selection the new digits would follow the old ones, as 2425.
        widgetOf(form->Edit3)->selectAll();
        QTest::keyClicks(widgetOf(form->Edit3), "25");
        press(widgetOf(form->Button2), how);
        QVERIFY(!widgetOf(form->Label3)->isVisible());
        QVERIFY(widgetOf(form->Button1)->isVisible());
        QVERIFY(!widgetOf(form->Button2)->isVisible());
    }

    // A check would have turned abc into 0 and shown Label3, so the unchanged text proves that
    // neither Enter key set one off.
    void enterInTheAnswerFieldDoesNotCheck()
    {
        drawTask(1, 2, 1);
        QTest::keyClicks(widgetOf(form->Edit3), "abc");
        QTest::keyClick(widgetOf(form->Edit3), Qt::Key_Return);
        QTest::keyClick(widgetOf(form->Edit3), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(widgetOf(form->Edit3)->text(), QString("abc"));
        QVERIFY(widgetOf(form->Button2)->isVisible());
        QVERIFY(!widgetOf(form->Label3)->isVisible());
    }

    void anUnconvertibleAnswerShowsTheErrorBoxAndChangesNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("retryShown");
        QTest::newRow("lone minus") << "-" << false;
        // This is 2^32 + 1, which would wrap to 1 if cut to 32 bits; it must be refused instead of
        // judged as a number.
        QTest::newRow("beyond 32 bits, after a wrong answer") << "4294967297" << true;
    }
    void anUnconvertibleAnswerShowsTheErrorBoxAndChangesNothing()
    {
        QFETCH(QString, typed);
        QFETCH(bool, retryShown);
        drawTask(2, 5, 6);
        // A wrong answer first brings up Label3, so the row can show that the error box leaves it
        // visible. The field is cleared so that the typed text does not follow the 1.
        if (retryShown) {
            QTest::keyClicks(widgetOf(form->Edit3), "1");
            QTest::mouseClick(widgetOf(form->Button2), Qt::LeftButton);
            widgetOf(form->Edit3)->clear();
        }
        QTest::keyClicks(widgetOf(form->Edit3), typed);

        SeenBox box;
        // Set up before the click, because the box opens while the click is being handled.
        dismissNextMessageBox(box);
        QTest::mouseClick(widgetOf(form->Button2), Qt::LeftButton);

        QVERIFY(box.seen);
        QCOMPARE(box.title, QCoreApplication::applicationName());
        QCOMPARE(box.text, "'" + typed + "' is not a valid integer value.");
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(widgetOf(form->Edit3)->text(), typed);
        QCOMPARE(widgetOf(form->Label3)->isVisible(), retryShown);
        QVERIFY(widgetOf(form->Button2)->isVisible());
        QVERIFY(!widgetOf(form->Button1)->isVisible());
        // The focus returns to the button once the box is gone, which may take some events, so
        // this waits for it.
        QTRY_COMPARE(QApplication::focusWidget(), widgetOf(form->Button2));

        // The pupil mends the answer and checks again.
        widgetOf(form->Edit3)->selectAll();
        QTest::keyClicks(widgetOf(form->Edit3), "43"); // 25 + 18
        QTest::mouseClick(widgetOf(form->Button2), Qt::LeftButton);
        QVERIFY(widgetOf(form->Button1)->isVisible());
    }

    void aVeryLongAnswerGivesAnErrorBoxThatFitsTheScreen()
    {
        drawTask(1, 2, 1);
        // Longer than the 32767 characters a QLineEdit holds by default, so the field must have
        // been given a higher limit; the size check below would notice a cut.
        const QString digits(100000, QLatin1Char('9'));
        widgetOf(form->Edit3)->insert(digits); // as a paste does
        QCOMPARE(widgetOf(form->Edit3)->text().size(), digits.size());

        SeenBox box;
        QSize boxSize;
        // The size is measured while the box is open and includes its frame, as that too has to
        // fit on the screen.
        dismissNextMessageBox(box, [&boxSize](QMessageBox *open) { boxSize = open->frameGeometry().size(); });
        QTest::mouseClick(widgetOf(form->Button2), Qt::LeftButton);

        QVERIFY(box.seen);
        QCOMPARE(box.text, "'" + digits + "' is not a valid integer value.");
        const QSize screen = window()->screen()->availableSize();
        QVERIFY2(boxSize.width() <= screen.width() && boxSize.height() <= screen.height(),
                 qPrintable(QString("%1x%2").arg(boxSize.width()).arg(boxSize.height())));
        // The refused answer stays in the field uncut.
        QCOMPARE(widgetOf(form->Edit3)->text(), digits);
    }

    // Pasted with the keyboard, as a pupil would; the box's text area gives the whole message back,
    // and the box tells assistive technology the message's beginning and end.
    void aVeryLongPasteReachesTheErrorBoxWholeAndCanBeCopiedFromIt()
    {
        drawTask(1, 2, 1);
        const QString digits(300000, QLatin1Char('8'));
        QGuiApplication::clipboard()->setText(digits);
        widgetOf(form->Edit3)->setFocus();
        QTest::keySequence(widgetOf(form->Edit3), QKeySequence::Paste);
        QCOMPARE(widgetOf(form->Edit3)->text(), digits);
        // The long paste must leave no undo step behind in the field.
        QVERIFY(!widgetOf(form->Edit3)->isUndoAvailable());

        SeenBox box;
        QString copied;
        QString spoken;
        // Runs while the box is open. If the text area is missing, copied stays empty and the
        // comparison below fails.
        dismissNextMessageBox(box, [&copied, &spoken](QMessageBox *open) {
            spoken = open->accessibleDescription();
            auto *area = open->findChild<QPlainTextEdit *>("ErrorReportText");
            if (!area)
                return;
            area->selectAll();
            area->copy();
            // The clipboard still held the bare digits until this copy, so reading back the whole
            // sentence, quotes included, shows that the copy really happened.
            copied = QGuiApplication::clipboard()->text();
        });
        QTest::mouseClick(widgetOf(form->Button2), Qt::LeftButton);

        const QString message = "'" + digits + "' is not a valid integer value.";
        QVERIFY(box.seen);
        QCOMPARE(box.text, message);
        QCOMPARE(copied, message);
        // The description is a shortened form: the beginning, an ellipsis and the end, under 200
        // characters in all, though the message has over 300000.
        QVERIFY2(spoken.startsWith("'88888888") && spoken.endsWith("8' is not a valid integer value.")
                     && spoken.contains(QString::fromUtf8(" … ")) && spoken.size() < 200,
                 qPrintable(spoken));
        QCOMPARE(widgetOf(form->Edit3)->text(), digits);
    }

    void theTaskShowsItsOwnPictureAlone_data()
    {
        QTest::addColumn<int>("task");
        // One row for each task in the catalogue, so a task added there is tested without a change
        // here.
        for (const Task &task : TaskCatalogue::Tasks)
            QTest::newRow(qPrintable(QString("task %1").arg(task.number))) << task.number;
    }
    void theTaskShowsItsOwnPictureAlone()
    {
        QFETCH(int, task);
        const QRect band = storedBounds(nameOf(TaskCatalogue::PictureSlots[static_cast<std::size_t>(task - 1)]));
        const QRgb background = window()->palette().color(QPalette::Button).rgb();
        // Photographs the window and cuts out the place of the task's slot. The RGB32 format
        // matches that of the expected images, so the comparison is pixel by pixel.
        const auto bandOf = [this, &band] {
            return window()->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(band);
        };

        // Before the first task the band must be plain background, with no picture showing
        // through.
        QImage empty(band.size(), QImage::Format_RGB32);
        empty.fill(background);
        QCOMPARE(bandOf(), empty);

        // After another task, so the change from one picture to the next is seen too.
        drawTask(task == 1 ? 5 : 1, 0, 0);
        // The test counts on 0 being right for operands 0 and 0: a right answer brings Button1
        // back, and without it the next drawTask could not press it.
        widgetOf(form->Edit3)->setText("0");
        QTest::mouseClick(widgetOf(form->Button2), Qt::LeftButton);
        drawTask(task, 0, 0);

        // Tasks count from 1, the list of slots from 0.
        const QImage picture = pictureSlots()[task - 1]->picture();
        QCOMPARE(picture.size(), QSize(618, 103));
        QImage expected = empty;
        for (int y = 0; y < 103; ++y) {
            // Copies columns 0 to 616 of the picture's 618. Any part of the band outside what is
            // copied stays background in the expected image, so stray pixels there fail too.
            for (int x = 0; x < 617; ++x)
                expected.setPixel(x, y, picture.pixel(x, y));
        }
        QCOMPARE(bandOf(), expected);
    }

    void everyPictureDiffersAndIsTwoColoured()
    {
        QList<QImage> seen;
        for (QtImage *slot : pictureSlots()) {
            // Converted to one format so that pictures are compared by their colours, not by how
            // each is stored.
            const QImage picture = slot->picture().convertToFormat(QImage::Format_RGB32);
            QVERIFY(!seen.contains(picture));
            seen << picture;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    const QRgb pixel = picture.pixel(x, y);
                    // Black and white exactly: a grey from smoothing or lossy storage fails.
                    QVERIFY(pixel == qRgb(0, 0, 0) || pixel == qRgb(255, 255, 255));
                }
            }
        }
    }

    void thePictureSlotsSpellOutTheirTask_data()
    {
        QTest::addColumn<int>("task");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("spoken");
        // The reference table is kept apart from the catalogue, so the expected wording does not
        // come from the code under test. Its texts are passed with their lengths, as UTF-8.
        for (const ReferenceTask &task : ReferenceTasks) {
            QTest::newRow(qPrintable(QString("task %1").arg(task.number)))
                << task.number << QString::fromUtf8(task.formula.data(), qsizetype(task.formula.size()))
                << QString::fromUtf8(task.spokenFormula.data(), qsizetype(task.spokenFormula.size()));
        }
    }

    // Named as a voice reads it, described as the picture writes it.
    void thePictureSlotsSpellOutTheirTask()
    {
        QFETCH(int, task);
        QFETCH(QString, formula);
        QFETCH(QString, spoken);
        // Asks through Qt's accessibility interface, as a screen reader would. No task is drawn,
        // so the slot answers while still hidden.
        QAccessibleInterface *slot = QAccessible::queryAccessibleInterface(pictureSlots()[task - 1]);
        QVERIFY(slot);
        const QString name = slot->text(QAccessible::Name);
        // The name says krúžok in words where the description has the sign ∘, which a voice may
        // skip or misread.
        QVERIFY2(name.startsWith(QString::fromUtf8("Daná je operácia krúžok na množine prirodzených čísel")),
                 qPrintable(name));
        QVERIFY2(name.endsWith(QString::fromUtf8("hodnotu výrazu ") + spoken
                               + QString::fromUtf8(". Vypočítajte a krúžok b.")),
                 qPrintable(name));
        const QString written = slot->text(QAccessible::Description);
        QVERIFY2(written.startsWith(QString::fromUtf8("Daná je operácia ∘ na množine prirodzených čísel")),
                 qPrintable(written));
        QVERIFY2(written.endsWith(QString::fromUtf8("hodnotu výrazu ") + formula
                                  + QString::fromUtf8(" . Vypočítajte:")),
                 qPrintable(written));
    }

    // Run again by the test suite on denser screens, with the rendition the slots should pick
    // named in KOLMIRA_EXPECTED_RENDITION: the whole window grows together, and a picture slot
    // shows that rendition, pixel for pixel where it was drawn for the screen's density, or
    // enlarged without smoothing between two renditions, every pixel of it kept. Either way the
    // picture stays two-coloured.
    void theWindowScalesWithTheDevicePixelRatio()
    {
        const qreal ratio = window()->devicePixelRatioF();
        // Unset, the variable means rendition 1, which is what an ordinary run at ratio 1 expects.
        const QString rendition = qEnvironmentVariable("KOLMIRA_EXPECTED_RENDITION", "1");
        drawTask(3, 1, 1);
        const QImage shot = window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // A grab is measured in device pixels: a window 600 wide at ratio 1.5 gives an image 900
        // wide.
        QCOMPARE(shot.size(), (QSizeF(window()->size()) * ratio).toSize());

        const QString file = rendition == "1" ? ":/pictures/task3.bmp" : ":/pictures/task3@" + rendition + "x.bmp";
        QImage expected = QImage(file).convertToFormat(QImage::Format_RGB32);
        QVERIFY2(!expected.isNull(), qPrintable(file));
        expected.setDevicePixelRatio(rendition.toDouble());
        const QImage picture = widgetOf(form->Image3)->picture();
        QCOMPARE(picture.devicePixelRatio(), rendition.toDouble());
        QCOMPARE(picture.convertToFormat(QImage::Format_RGB32), expected);

        // Origin and slot are in device pixels and may be fractional at a ratio such as 1.5, so
        // they are not rounded here.
        const QPointF origin = QPointF(widgetOf(form->Image3)->mapTo(window(), QPoint(0, 0))) * ratio;
        const QSizeF slot = QSizeF(widgetOf(form->Image3)->size()) * ratio;
        // How many device pixels one picture pixel takes up: ratio 1.5 with rendition 1 gives 1.5,
        // ratio 2 with rendition 2 gives 1.
        const qreal enlargement = ratio / picture.devicePixelRatio();
        if (enlargement == 1)
            QCOMPARE(origin, QPointF(origin.toPoint())); // the slot starts on a device pixel
        // Counts the picture's columns that fit whole in the slot: 300 device pixels at an
        // enlargement of 1.5 hold 200. Columns cut off by the slot's edge are not compared.
        const int columns = std::min<int>(expected.width(), std::floor(slot.width() / enlargement));
        const int rows = std::min<int>(expected.height(), std::floor(slot.height() / enlargement));
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < columns; ++x) {
                // The device pixel that holds the centre of the picture's pixel.
                const QPoint device(int(std::floor(origin.x() + (x + 0.5) * enlargement)),
                                    int(std::floor(origin.y() + (y + 0.5) * enlargement)));
                // From origin 0 with an enlargement of 1.5, picture pixels 0, 1 and 2 have their
                // centres at 0.75, 2.25 and 3.75 and are looked up at device pixels 0, 2 and 3.
                if (shot.pixel(device) != expected.pixel(x, y))
                    QFAIL(qPrintable(QString("picture pixel %1,%2 differs").arg(x).arg(y)));
            }
        }
        // The device pixels whose centres the picture covers.
        const QPointF end = origin + QPointF(columns, rows) * enlargement;
        // Device pixel n has its centre at n + 0.5, hence the halves. From 10.5 to 20.2 this gives
        // pixels 10 to 19. Both corners belong to the rectangle, so the loops below run up to and
        // including the last.
        const QRect painted(QPoint(std::ceil(origin.x() - 0.5), std::ceil(origin.y() - 0.5)),
                            QPoint(std::floor(end.x() - 0.5), std::floor(end.y() - 0.5)));
        for (int y = painted.top(); y <= painted.bottom(); ++y) {
            for (int x = painted.left(); x <= painted.right(); ++x) {
                const QRgb pixel = shot.pixel(x, y);
                // This also looks at the pixels the loop above passes over, where smoothing
                // between black and white would leave greys.
                if (pixel != qRgb(0, 0, 0) && pixel != qRgb(255, 255, 255))
                    QFAIL(qPrintable(QString("device pixel %1,%2 is neither black nor white").arg(x).arg(y)));
            }
        }
        // Geometry and font size are in logical pixels, so they must equal the stored values at
        // whatever ratio the test runs.
        QCOMPARE(widgetOf(form->Button1)->geometry(), storedBounds("Button1"));
        QCOMPARE(QFontInfo(widgetOf(form->Button2)->font()).pixelSize(), 16);
    }

    void theWindowShowsTheProgramIcon()
    {
        const QIcon icon = QApplication::windowIcon();
        for (int size : {32, 48, 64})
            QVERIFY2(icon.availableSizes().contains(QSize(size, size)), qPrintable(QString::number(size)));
        // Equal cache keys mean the window carries the application's own icon, not another that
        // merely looks alike.
        QCOMPARE(window()->windowIcon().cacheKey(), icon.cacheKey());
    }

    void theControlsKeepTheirPlaceAndScrollWhenTheWindowIsSmall()
    {
        auto *scrollArea = window()->findChild<QScrollArea *>();
        QVERIFY(scrollArea);
        // Smaller than the controls need in both directions, so both scroll bars have to appear.
        // The events are processed first, to let the layout settle.
        window()->resize(300, 200);
        QCoreApplication::processEvents();
        QVERIFY(scrollArea->horizontalScrollBar()->isVisible());
        QVERIFY(scrollArea->verticalScrollBar()->isVisible());
        // The geometry is relative to the button's parent, so this shows that the controls were
        // neither moved nor squeezed to fit.
        QCOMPARE(widgetOf(form->Button1)->geometry(), storedBounds("Button1"));

        // Scrolled to the end, the credits line can be reached.
        scrollArea->verticalScrollBar()->setValue(scrollArea->verticalScrollBar()->maximum());
        scrollArea->horizontalScrollBar()->setValue(scrollArea->horizontalScrollBar()->maximum());
        const QPoint creditsEnd = widgetOf(form->Label4)->mapTo(window(), widgetOf(form->Label4)->rect().bottomRight());
        // The label's last pixel, in window coordinates, has to fall within the area the scroll
        // bars leave free.
        QVERIFY(QRect(QPoint(0, 0), scrollArea->viewport()->size()).contains(creditsEnd));

        // Enlarging the window again has to remove the scroll bar and leave the button where it
        // was, even after scrolling.
        window()->resize(900, 600);
        QCoreApplication::processEvents();
        QVERIFY(!scrollArea->horizontalScrollBar()->isVisible());
        QCOMPARE(widgetOf(form->Button1)->geometry(), storedBounds("Button1"));
    }

    void theFocusedControlIsScrolledIntoView_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focused");
        QTest::newRow("first Tab after a new task") << int(Qt::Key_Tab) << "Edit1";
        // Going backwards from no focus reaches the last control in the cycle, the button that
        // checks the answer.
        QTest::newRow("first Shift+Tab after a new task") << int(Qt::Key_Backtab) << "Button2";
        QTest::newRow("Tab between the fields") << int(Qt::Key_Tab) << "Edit2";
    }

    // In a window smaller than its controls, wherever the pupil had scrolled.
    void theFocusedControlIsScrolledIntoView()
    {
        QFETCH(int, key);
        QFETCH(QString, focused);
        auto *scrollArea = window()->findChild<QScrollArea *>();
        QVERIFY(scrollArea);
        window()->resize(240, 120);
        QCoreApplication::processEvents();
        scriptTask(1, 2, 1);
        QTest::keyClick(widgetOf(form->Button1), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), nullptr);
        // With no focus Tab would lead to Edit1, so the row for Edit2 starts from there.
        if (focused == "Edit2")
            widgetOf(form->Edit1)->setFocus();

        // Done after the focus is set, so any scrolling that caused is undone and only the Tab
        // below can bring the control into view.
        for (QScrollBar *bar : {scrollArea->horizontalScrollBar(), scrollArea->verticalScrollBar()})
            bar->setValue(bar->maximum());
        QCOMPARE(afterTab(Qt::Key(key)), controlNamed(focused));

        QWidget *control = controlNamed(focused);
        // The whole control has to lie inside the viewport, not just a corner of it; the message
        // gives both places when it does not.
        const QRect inViewport(control->mapTo(scrollArea->viewport(), QPoint(0, 0)), control->size());
        QVERIFY2(scrollArea->viewport()->rect().contains(inViewport),
                 qPrintable(QString("%1 at %2,%3 in a viewport of %4x%5")
                                .arg(focused)
                                .arg(inViewport.x())
                                .arg(inViewport.y())
                                .arg(scrollArea->viewport()->width())
                                .arg(scrollArea->viewport()->height())));
    }
};

// The class with Q_OBJECT stands in a .cpp file, so the code moc generates for it has to be
// included after it, as the last line does.
KOLMIRA_TEST_MAIN(Form1Test)
#include "tst_form1.moc"
