// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FormLayout.h"
#include "platform/qt/QtButton.h"
#include "platform/qt/QtEdit.h"
#include "platform/qt/QtLabel.h"
#include "platform/qt/TForm.h"
#include "tests/common/TestSupport.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

// WCAG's contrast ratio of two colours, from their relative luminance.
double contrast(QColor one, QColor other)
{
    // The weights add up to 1, so black gives 0 and white 1. Each channel is first turned from its
    // gamma-encoded value into linear light, because the weights hold for light and not for stored
    // values.
    const auto luminance = [](QColor colour) {
        const auto channel = [](double value) {
            return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
    };
    const double a = luminance(one), b = luminance(other);
    // Taking the larger luminance as the dividend makes the order of the arguments irrelevant.
    // Equal colours give 1, black and white give 1.05 / 0.05 = 21, and the added 0.05 keeps the
    // divisor above zero.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

constexpr StoredFont SmallFont{"MS Sans Serif", -16, Charset::Default, false};

// A form whose two click handlers do what the test sets.
class FixtureForm : public TForm {
public:
    using TForm::TForm;

    std::function<void()> onFirst;
    std::function<void()> onSecond;

    void FirstClick(TObject *)
    {
        // Calling an empty std::function throws std::bad_function_call, so this check lets a test
        // leave a handler unset and still click the button.
        if (onFirst)
            onFirst();
    }
    void SecondClick(TObject *)
    {
        if (onSecond)
            onSecond();
    }
};

// Two buttons around two edit fields, a label between them, each button bound to its handler.
FormLayout fixtureLayout()
{
    // The tests lean on these values: tab orders 0 to 3 run First, Field, Fixed, Second, the label
    // has none, and the names are the keys by which the controls are looked up. Changing an order
    // or a name here means changing the tests on focus too.
    return {.caption = "Fixture",
            .left = 10,
            .top = 10,
            .width = 400,
            .height = 200,
            .color = SystemColor::BtnFace,
            .font = SmallFont,
            .pixelsPerInch = 96,
            .textHeight = 20,
            .controls = {
                {.kind = ControlKind::Button{.caption = "First",
                                             .tabOrder = 0,
                                             .onClick = &clickHandler<&FixtureForm::FirstClick>},
                 .name = "First",
                 .bounds = {10, 10, 100, 30},
                 .visible = true},
                {.kind = ControlKind::Label{.caption = "Note"},
                 .name = "Note",
                 .bounds = {10, 50, 0, 0},
                 .visible = true},
                {.kind = ControlKind::Edit{.readOnly = false, .tabOrder = 1},
                 .name = "Field",
                 .bounds = {10, 80, 80, 28},
                 .visible = true},
                {.kind = ControlKind::Edit{.readOnly = true, .tabOrder = 2},
                 .name = "Fixed",
                 .bounds = {100, 80, 80, 28},
                 .visible = true},
                {.kind = ControlKind::Button{.caption = "Second",
                                             .tabOrder = 3,
                                             .onClick = &clickHandler<&FixtureForm::SecondClick>},
                 .name = "Second",
                 .bounds = {10, 120, 100, 30},
                 .visible = true},
            }};
}

} // namespace

// Qt Test uses one object for the whole run and calls init and cleanup around each test function
// and each data row, so every row starts from a newly built and shown form with its first control
// focused.
class ControlsTest : public QObject {
    Q_OBJECT

private:
    // Owns the form under test. The pointers the accessors below return belong to it and dangle
    // once showFixture or cleanup has replaced or destroyed it.
    std::unique_ptr<FixtureForm> form;
    // Counts what the First button's handler reports. It outlives the form, which is why
    // showFixture sets it back to 0.
    int firstClicks = 0;

    QWidget *window() const { return widgetOf(*form); }
    // The accessors look the control up at each call instead of keeping a pointer, so they follow
    // the form when showFixture builds another.
    QtButton *first() const { return widgetOf(form->control<TButton>("First")); }
    QtButton *second() const { return widgetOf(form->control<TButton>("Second")); }
    QtEdit *field() const { return widgetOf(form->control<TEdit>("Field")); }
    QtEdit *fixed() const { return widgetOf(form->control<TEdit>("Fixed")); }

    // Builds the fixture, hooks up the click counter and waits for the window. A failed QVERIFY
    // marks the test as failed but returns from this helper only, not from a test function that
    // called it.
    void showFixture()
    {
        firstClicks = 0;
        form = std::make_unique<FixtureForm>(fixtureLayout());
        form->onFirst = [this] { ++firstClicks; };
        window()->show();
        // QApplication::focusWidget() is null while no window of the program is active, so every
        // focus check depends on this activation and on the wait after it.
        window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window()));
    }

    // Sends one key to whatever has the focus and returns what has it afterwards, null if nothing
    // does. With no focus the key goes to the window itself, which is how a test tabs on after the
    // focused control was hidden.
    QWidget *afterTab(Qt::Key key = Qt::Key_Tab)
    {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window(), key);
        return QApplication::focusWidget();
    }

private slots:
    void init() { showFixture(); }
    // Destroys the form even after a failed test, so that its window cannot hold the activation or
    // the focus when the next one starts.
    void cleanup() { form.reset(); }

    void theFirstControlInTabOrderHasTheFocusAtFirst() { QCOMPARE(QApplication::focusWidget(), first()); }

    void settingTheSameTextKeepsCursorAndSelection()
    {
        field()->SetText("12345");
        field()->setFocus();
        // Position 1 and length 2 in "12345" select "23". Writing the same text must leave that
        // selection alone, while the different text further down must drop it.
        field()->setSelection(1, 2);

        field()->SetText("12345");
        QCOMPARE(field()->selectedText(), QString("23"));

        field()->SetText("678");
        QCOMPARE(field()->text(), QString("678"));
        QVERIFY(!field()->hasSelectedText());
    }

    void settingTheSameVisibilityDoesNothing()
    {
        int showHideEvents = 0;
        // Counts the show and hide events that reach the button, so a call that changes nothing
        // can be told from one that hides and shows again with the same end result.
        struct Counter : QObject {
            int &count;
            explicit Counter(int &c)
                : count(c)
            {
            }
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::Show || e->type() == QEvent::Hide)
                    ++count;
                // Returning false passes the event on, so the button still reacts to it as it
                // would without the filter.
                return false;
            }
        } counter(showHideEvents);
        // Installed once the form is on screen, so the button's first show is not counted.
        second()->installEventFilter(&counter);

        // The count goes 0, 1, 1, 2: the button is visible already, the first hide adds one, the
        // repeated hide adds none, and the last show adds one.
        second()->SetVisible(true);
        QCOMPARE(showHideEvents, 0);
        second()->SetVisible(false);
        second()->SetVisible(false);
        QCOMPARE(showHideEvents, 1);
        QVERIFY(!second()->Visible());
        second()->SetVisible(true);
        QVERIFY(second()->Visible());
        QCOMPARE(showHideEvents, 2);
        second()->removeEventFilter(&counter);
    }

    void hidingTheFocusedButtonLeavesNoFocus()
    {
        QCOMPARE(QApplication::focusWidget(), first());

        // Left to itself, Qt hands the focus of a widget being hidden to the next one in the tab
        // chain. The checks below would then find the edit field focused instead of nothing.
        first()->SetVisible(false);

        QCOMPARE(QApplication::focusWidget(), nullptr);
        // The window remembers a focus child of its own, apart from the application's focus
        // widget, and gives it the focus when activated. It has to be empty as well.
        QCOMPARE(window()->focusWidget(), nullptr);
        // The next Tab goes to the first visible control in tab order.
        QCOMPARE(afterTab(), field());
    }

    void tabOrderSkipsHiddenControlsAndLabels()
    {
        // Starts from First, which has the focus after showFixture. Four Tabs go once round the
        // form and back to First; the Backtab then wraps the other way, to Second.
        QCOMPARE(afterTab(), field());
        QCOMPARE(afterTab(), fixed());
        QCOMPARE(afterTab(), second());
        QCOMPARE(afterTab(), first());
        QCOMPARE(afterTab(Qt::Key_Backtab), second());

        // Second has the focus at this point, so hiding it leaves none, and the next Backtab
        // enters the form from its end, at the last control still visible.
        second()->SetVisible(false);
        QCOMPARE(afterTab(Qt::Key_Backtab), fixed());
        QCOMPARE(afterTab(), first());
        QCOMPARE(afterTab(Qt::Key_Backtab), fixed());
    }

    // The keypad's Enter comes with the keypad modifier, as X11 and Wayland deliver it.
    void enterAndSpaceClickTheFocusedButton_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("clicks");
        // clang-format off
        QTest::newRow("Return") << Qt::Key_Return << Qt::KeyboardModifiers() << 1;
        QTest::newRow("keypad Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier) << 1;
        QTest::newRow("Enter without the keypad modifier") << Qt::Key_Enter << Qt::KeyboardModifiers() << 1;
        QTest::newRow("Space") << Qt::Key_Space << Qt::KeyboardModifiers() << 1;
        QTest::newRow("Ctrl+Return") << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ControlModifier) << 0;
        // Ctrl has to suppress the click even together with the keypad modifier, which without
        // Ctrl lets it through.
        QTest::newRow("Ctrl+keypad Enter") << Qt::Key_Enter << (Qt::ControlModifier | Qt::KeypadModifier) << 0;
        // clang-format on
    }
    void enterAndSpaceClickTheFocusedButton()
    {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, clicks);
        // keyClick sends a press and a release, so a count of exactly 1 also shows that the button
        // does not click on both.
        QTest::keyClick(first(), key, modifiers);
        QCOMPARE(firstClicks, clicks);
    }

    void enterInAnEditFieldAndEscapeClickNothing()
    {
        int secondClicks = 0;
        // The handler refers to a local variable and stays in the form after this function
        // returns. That holds because nothing clicks the button between the return and cleanup.
        form->onSecond = [&secondClicks] { ++secondClicks; };
        field()->setFocus(Qt::TabFocusReason);
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::keyClick(field(), key);
        QTest::keyClick(field(), Qt::Key_Enter, Qt::KeypadModifier);
        // Escape goes to both buttons with the focus on them, since a focused button is where a
        // key would most easily count as a click. The window must stay open too.
        for (QWidget *target : {static_cast<QWidget *>(first()), static_cast<QWidget *>(second())}) {
            target->setFocus(Qt::TabFocusReason);
            QTest::keyClick(target, Qt::Key_Escape);
        }
        QCOMPARE(firstClicks, 0);
        QCOMPARE(secondClicks, 0);
        QVERIFY(window()->isVisible());
    }

    void enteringAFieldWithTheKeyboardSelectsItsWholeText()
    {
        field()->SetText("-10");
        fixed()->SetText("19");
        // Both texts are set while First has the focus, so the selections can come only from
        // entering the fields by Tab.
        QCOMPARE(afterTab(), field());
        QCOMPARE(field()->selectedText(), QString("-10"));
        QCOMPARE(afterTab(), fixed());
        QCOMPARE(fixed()->selectedText(), QString("19"));
    }

    void theFocusedControlShowsARingTwoPixelsWide_data()
    {
        QTest::addColumn<QString>("name");
        // The strings are the controls' names in the fixture layout, which the test uses to find
        // the widgets.
        QTest::newRow("button") << "First";
        QTest::newRow("edit field") << "Field";
        QTest::newRow("read-only field") << "Fixed";
    }
    // A ring along the inside of the edge, in a colour that stands out at least 3:1 from the
    // window around the control and from the control's own face; the control keeps its place
    // and size.
    void theFocusedControlShowsARingTwoPixelsWide()
    {
        constexpr int RingWidth = 2;
        QFETCH(QString, name);
        // init has already shown a form for this row and this call replaces it, so the control
        // must be looked up after it.
        showFixture();
        auto *control = window()->findChild<QWidget *>(name);
        const QRect bounds = control->geometry();
        // Returns the colours of the band two pixels wide along all four edges, and one colour of
        // the control's face. It grabs the control anew at each call, so the same code serves the
        // focused and the unfocused state.
        const auto ringPixels = [control] {
            const QImage shot = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // A grab is measured in device pixels. At a ratio of 2 the ring is 4 image pixels
            // wide, and a band of 2 would leave its inner half unchecked.
            const int scale = qRound(shot.devicePixelRatio());
            QList<QColor> pixels;
            for (int y = 0; y < shot.height(); ++y) {
                for (int x = 0; x < shot.width(); ++x) {
                    const int ring = RingWidth * scale;
                    if (x < ring || y < ring || x >= shot.width() - ring || y >= shot.height() - ring)
                        pixels << QColor(shot.pixel(x, y));
                }
            }
            // The face is sampled in the middle column, just inside the ring: at scale 1 the ring
            // covers rows 0 and 1 and the sample comes from row 3, near the edge and away from
            // text drawn around the middle.
            return std::pair{pixels, QColor(shot.pixel(shot.width() / 2, RingWidth * scale + 1))};
        };

        control->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(control->hasFocus());
        const auto [focused, face] = ringPixels();
        // One corner pixel stands for the ring's colour. The comparison with every other pixel of
        // the band then proves the ring closed, of a single colour and at least two pixels wide.
        const QColor ring = focused.front();
        QVERIFY(std::all_of(focused.begin(), focused.end(), [&ring](QColor pixel) { return pixel == ring; }));
        const QColor background = window()->palette().color(QPalette::Button);
        QVERIFY2(contrast(ring, background) >= 3.0, qPrintable(QString::number(contrast(ring, background))));
        QVERIFY2(contrast(ring, face) >= 3.0, qPrintable(QString::number(contrast(ring, face))));
        QCOMPARE(control->geometry(), bounds);

        // Second is in none of the data rows, so focusing it takes the focus away from whichever
        // control the row tests.
        second()->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(!control->hasFocus());
        const auto [unfocused, unused] = ringPixels();
        // Without this, a control with a permanent border in the same colour would pass, though it
        // shows nothing about the focus.
        QVERIFY(!std::all_of(unfocused.begin(), unfocused.end(), [&ring](QColor pixel) { return pixel == ring; }));
    }

    void aReadOnlyFieldTakesTheFocusAndCopiesButCannotBeChanged()
    {
        fixed()->SetText("-7");
        fixed()->setFocus(Qt::TabFocusReason);
        QVERIFY(fixed()->hasFocus());

        // Typing a digit and pressing Backspace cover both ways of changing the text, adding and
        // removing. "-7" has to survive them.
        QTest::keyClicks(fixed(), "5");
        QTest::keyClick(fixed(), Qt::Key_Backspace);
        QCOMPARE(fixed()->text(), QString("-7"));

        fixed()->selectAll();
        QTest::keySequence(fixed(), QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("-7"));

        // The program itself can still write into it.
        fixed()->SetText("12");
        QCOMPARE(fixed()->text(), QString("12"));
    }

    void aPasteReplacesTheSelection_data()
    {
        // The pasted text is `length` sevens followed by `lineBreakAndMore`. `undoable` says
        // whether the field offers an undo afterwards.
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("lineBreakAndMore");
        QTest::addColumn<bool>("undoable");
        // A short paste keeps Qt's own undoable insert; a long one records no history at all,
        // where Qt would keep one record per character. Of a text of several lines the field takes
        // the first, whichever way it comes.
        // clang-format off
        QTest::newRow("short, with the keyboard") << "keyboard" << 2 << "" << true;
        QTest::newRow("long, with the keyboard") << "keyboard" << 300000 << "" << false;
        QTest::newRow("short, from the context menu") << "menu" << 2 << "" << true;
        QTest::newRow("long, from the context menu") << "menu" << 300000 << "" << false;
        QTest::newRow("long, dropped from elsewhere") << "drop" << 300000 << "" << false;
        // Together the rows with a break cover \n, \r and \r\n, one of them with a second break at
        // the end. The 8 after the break must not arrive, as the expected text is built from the
        // sevens alone.
        QTest::newRow("two lines, with the keyboard") << "keyboard" << 2 << "\n8" << true;
        QTest::newRow("two long lines, with the keyboard") << "keyboard" << 300000 << "\r\n8" << false;
        QTest::newRow("two lines, from the context menu") << "menu" << 2 << "\r8" << true;
        QTest::newRow("two lines, dropped from elsewhere") << "drop" << 2 << "\r\n8\r\n" << true;
        QTest::newRow("two long lines, dropped from elsewhere") << "drop" << 300000 << "\n8" << false;
        // clang-format on
    }

    void aPasteReplacesTheSelection()
    {
        QFETCH(QString, way);
        QFETCH(int, length);
        QFETCH(QString, lineBreakAndMore);
        QFETCH(bool, undoable);
        const QString pasted(length, QLatin1Char('7'));
        field()->setFocus(Qt::OtherFocusReason);
        field()->SetText("1-2");
        // Selects the "-" of "1-2". With two sevens, a paste from the keyboard or the menu gives
        // "1772", while a drop at the end leaves the selection's text in place and gives "1-277".
        field()->setSelection(1, 1);
        QGuiApplication::clipboard()->setText(pasted + lineBreakAndMore);

        if (way == "keyboard") {
            QTest::keySequence(field(), QKeySequence::Paste);
        } else if (way == "menu") {
            // Queued before the menu is asked for, so it runs whether opening the menu blocks in a
            // loop of its own or returns at once; in the second case the waiting comparison below
            // runs the event loop.
            QTimer::singleShot(0, field(), [] {
                auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                if (!menu)
                    return;
                for (QAction *action : menu->actions()) {
                    // The entry's text can go on with its shortcut, so only the start is compared.
                    // Taking the word from QLineEdit's own translation finds the entry in any
                    // language Qt is running in.
                    if (action->text().startsWith(QLineEdit::tr("&Paste")))
                        action->trigger();
                }
                menu->close();
            });
            QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(5, 5), field()->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(field(), &menuEvent);
        } else {
            // Dropped at the field's end, past the selection.
            QMimeData data;
            data.setText(pasted + lineBreakAndMore);
            // Three pixels from the right edge lies beyond the short text, so the drop position
            // resolves to the end of "1-2".
            QDropEvent drop(QPointF(field()->width() - 3, field()->height() / 2.0), Qt::CopyAction, &data,
                            Qt::LeftButton, Qt::NoModifier);
            // Delivered as the drag manager would once a drag from another program ends here.
            static_cast<QObject *>(field())->event(&drop);
        }

        const QString expected = way == "drop" ? "1-2" + pasted : "1" + pasted + "2";
        QTRY_COMPARE(field()->text(), expected);
        // The cursor belongs right behind the pasted text: at 1 + 2 = 3 in "1772", and at 3 + 2 =
        // 5 in "1-277".
        QCOMPARE(field()->cursorPosition(), expected.indexOf(pasted) + length);
        QVERIFY(field()->isModified());
        QCOMPARE(field()->isUndoAvailable(), undoable);
        if (undoable) {
            // A single undo must bring back "1-2", so removing the selection and inserting the
            // text count as one step.
            field()->undo();
            QCOMPARE(field()->text(), QString("1-2"));
        }
    }

    // A long text is laid out only near the cursor; what the pupil does with it still acts on all
    // of it: each row starts from a field holding 10,000 digits followed by "x", its cursor at the
    // start.
    void aLongTextActsWholeOnEveryEdit_data()
    {
        // `keys` lists steps separated by a comma and a space, `expected` is the field's text
        // after them, and `copied` is what the clipboard holds then, empty in rows that neither
        // copy nor cut.
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("copied");
        const QString digits(10000, QLatin1Char('5'));
        // clang-format off
        QTest::newRow("select all, copy") << "select all, copy" << digits + "x" << digits + "x";
        QTest::newRow("select all, type") << "select all, type" << "7" << "";
        QTest::newRow("select all, delete") << "select all, delete" << "" << "";
        QTest::newRow("end, type") << "end, type" << digits + "x7" << "";
        QTest::newRow("shift end from the start, cut") << "shift end, cut" << "" << digits + "x";
        QTest::newRow("end, shift home, backspace") << "end, shift home, backspace" << "" << "";
        QTest::newRow("type at the start") << "type" << "7" + digits + "x" << "";
        // clang-format on
    }
    void aLongTextActsWholeOnEveryEdit()
    {
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        QFETCH(QString, copied);
        // The same text as in the data rows. The "x" marks the far end, so an edit that reached
        // only the part near the cursor would leave it behind or put the new character in front of
        // it.
        const QString text = QString(10000, QLatin1Char('5')) + "x";
        field()->setFocus(Qt::OtherFocusReason);
        field()->SetText(text.toStdString());
        field()->setCursorPosition(0);
        // The clipboard outlives each row. Without clearing it, a row that copies nothing would
        // find the text of an earlier one.
        QGuiApplication::clipboard()->clear();

        // A step that matches no branch is passed over without an error, so a new step name in the
        // data needs a branch here.
        for (const QString &step : keys.split(", ")) {
            if (step == "select all")
                QTest::keySequence(field(), QKeySequence::SelectAll);
            else if (step == "copy")
                QTest::keySequence(field(), QKeySequence::Copy);
            else if (step == "cut")
                QTest::keySequence(field(), QKeySequence::Cut);
            else if (step == "type")
                QTest::keyClicks(field(), "7");
            else if (step == "delete")
                QTest::keyClick(field(), Qt::Key_Delete);
            else if (step == "backspace")
                QTest::keyClick(field(), Qt::Key_Backspace);
            else if (step == "end")
                QTest::keyClick(field(), Qt::Key_End);
            else if (step == "shift end")
                QTest::keyClick(field(), Qt::Key_End, Qt::ShiftModifier);
            else if (step == "shift home")
                QTest::keyClick(field(), Qt::Key_Home, Qt::ShiftModifier);
        }
        QCOMPARE(field()->text(), expected);
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    }

    // The line edit holds a window of the text; the field and its accessible text are the whole.
    void aLongTextIsWholeInTheFieldAndToAssistiveTechnology()
    {
        // The digit changes at position 6000, so a selection from 5990 to 6010 must read as ten
        // ones and ten twos. An offset wrong by even one would shift that balance.
        const QString text = QString(6000, QLatin1Char('1')) + QString(6000, QLatin1Char('2'));
        field()->setFocus(Qt::OtherFocusReason);
        field()->SetText(text.toStdString());
        // The qualified call reads the base class's text and not the field's own. It must be the
        // shorter one, or the text was not long enough for the checks below to test anything
        // special.
        QVERIFY(field()->QLineEdit::text().size() < text.size());
        field()->setSelection(5990, 20);
        QCOMPARE(field()->selectedText(), QString(10, QLatin1Char('1')) + QString(10, QLatin1Char('2')));
        QCOMPARE(field()->cursorPosition(), 6010);

        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(field());
        // Assistive technology must get positions in the whole text, such as 6010 for the cursor,
        // and not positions within the part the line edit holds.
        QAccessibleTextInterface *textInterface = accessible->textInterface();
        QCOMPARE(accessible->text(QAccessible::Value), text);
        QCOMPARE(textInterface->characterCount(), static_cast<int>(text.size()));
        QCOMPARE(textInterface->text(0, textInterface->characterCount()), text);
        QCOMPARE(textInterface->cursorPosition(), 6010);
        int start = 0, end = 0;
        textInterface->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(5990, 6010));
        // Asked about position 100, the interface must report one run of attributes from 0 to
        // 12000, again the whole text.
        textInterface->attributes(100, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(0, static_cast<int>(text.size())));

        // Entered with the keyboard, it selects the whole text, as a short one.
        second()->setFocus(Qt::TabFocusReason);
        QCOMPARE(afterTab(Qt::Key_Backtab), fixed());
        QCOMPARE(afterTab(Qt::Key_Backtab), field());
        QCOMPARE(field()->selectedText(), text);
    }

    // Qt keeps one interface per object, so the field's is made once, without asking Qt for another;
    // it presents the field as Qt does a line edit.
    void anEditFieldsInterfaceIsMadeOnceAndIsAnEditableText()
    {
        // Static because installFactory takes a plain function pointer, so the lambda cannot
        // capture a list. It keeps its entries between calls, hence the clear before use.
        static QList<QObject *> asked;
        // Installed last, so asked first: it sees every time Qt looks for an interface it lacks.
        const auto spy = [](const QString &, QObject *object) -> QAccessibleInterface * {
            asked.append(object);
            // Null means that this factory has no interface for the object, and Qt goes on to the
            // next one. The spy only records and does not change what is made.
            return nullptr;
        };
        asked.clear();
        QAccessible::installFactory(spy);
        // Qt may ask for the field's interface while the field is made.
        auto *edit = new QtEdit(window());
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(edit);
        // Removed before the first check, since a failing check returns at once and would leave
        // the spy installed for the tests after this one.
        QAccessible::removeFactory(spy);

        // Only requests for this field count, as Qt may ask about other objects meanwhile.
        QCOMPARE(asked.count(edit), 1);
        QVERIFY(accessible);
        QCOMPARE(accessible->object(), edit);
        QCOMPARE(QAccessible::queryAccessibleInterface(edit), accessible);
        QCOMPARE(accessible->role(), QAccessible::EditableText);
        QVERIFY(accessible->state().editable);
        QVERIFY(accessible->textInterface());
        QVERIFY(accessible->editableTextInterface());
        QAccessibleInterface *fixedField = QAccessible::queryAccessibleInterface(fixed());
        QVERIFY(fixedField->state().readOnly);
        QVERIFY(!accessible->state().readOnly);
        // The window is the parent and would delete the field with the form, which covers an early
        // return too. The list still holds the old address afterwards, but it is only ever
        // compared.
        delete edit;
    }

    void aFailureInAHandlerIsReportedAndTheWindowGoesOn_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // clang-format off
        QTest::newRow("a stop is appended") << "Broken <b>here</b>" << "Broken <b>here</b>.";
        QTest::newRow("ends in a stop already") << "Broken." << "Broken.";
        // clang-format on
    }
    void aFailureInAHandlerIsReportedAndTheWindowGoesOn()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        // The message is captured by copy because the handler stays in the form. It changes the
        // field before it throws, so the test can tell that the change is kept.
        form->onSecond = [this, message] {
            field()->SetText("changed before the failure");
            throw std::runtime_error(message.toStdString());
        };
        field()->SetText("as typed");
        second()->setFocus(Qt::TabFocusReason);

        SeenBox box;
        bool applicationModal = false;
        // Set up before the click, because the box has to be answered while the click is still
        // being handled. Its modality is read in the callback, as it can be seen only while the
        // box is open.
        dismissNextMessageBox(box, [&applicationModal](QMessageBox *open) {
            applicationModal =
                open->windowModality() == Qt::ApplicationModal && QApplication::activeModalWidget() == open;
        });
        QTest::mouseClick(second(), Qt::LeftButton);

        QVERIFY(box.seen);
        QCOMPARE(box.title, QCoreApplication::applicationName());
        QCOMPARE(box.text, shown);
        QCOMPARE(box.icon, QMessageBox::Critical);
        // As plain text, the tags in the first row's message appear as written; rich text would
        // swallow them and show a bold word.
        QCOMPARE(box.format, Qt::PlainText);
        QCOMPARE(box.buttonCount, 1);
        QVERIFY(box.okIsTheButton);
        QVERIFY(applicationModal);

        // What the handler did before the failure stays; the window and its focus are back.
        QCOMPARE(field()->text(), QString("changed before the failure"));
        // The window system gives the activation back in its own time after the box closes, so
        // this check waits; the focus is compared only once the window is active.
        QTRY_COMPARE(QApplication::activeWindow(), window());
        QCOMPARE(QApplication::focusWidget(), second());
        // A click on the other button shows that the form still delivers events to its handlers
        // after the exception.
        QTest::keyClick(first(), Qt::Key_Space);
        QCOMPARE(firstClicks, 1);
    }

    void aFailureWhileBuildingTheMainWindowEndsTheProgramWithExitCodeOne()
    {
        // A picture the resources do not hold.
        struct BrokenForm : TForm {
            // Static because the constructor calls it to make the base class's argument, before
            // there is any object to call a member on.
            static FormLayout layout()
            {
                FormLayout broken = fixtureLayout();
                broken.controls.push_back({.kind = ControlKind::Image{.picture = "pictures/none.bmp"},
                                           .name = "Missing",
                                           .bounds = {200, 10, 50, 50},
                                           .visible = true});
                return broken;
            }
            BrokenForm()
                : TForm(layout())
            {
            }
        };
        TApplication *application = testApplication;
        // Stands for whatever the reference held before; only compared, never dereferenced.
        char before = 0;
        // Starts out non-null, so the comparison with nullptr at the end shows that the failed
        // CreateForm cleared the reference.
        auto *reference = reinterpret_cast<BrokenForm *>(&before);
        bool ran = false;

        SeenBox box;
        dismissNextMessageBox(box);
        // CreateForm throws while the form is being built, so neither `ran` nor Run is reached.
        // Execute turns the exception into the message box and the exit code 1.
        const int exitCode = application->Execute([&] {
            application->CreateForm(reference);
            ran = true;
            application->Run();
        });

        QCOMPARE(exitCode, 1);
        QVERIFY(!ran);
        QCOMPARE(reference, nullptr);
        QVERIFY(box.seen);
        QCOMPARE(box.title, QString("Application Error"));
        // Here the message appears as it is, without the stop added to a handler's failure, and
        // the title is a fixed one instead of the application's name.
        QCOMPARE(box.text, QString("Picture pictures/none.bmp cannot be found"));
        QCOMPARE(box.icon, QMessageBox::Critical);
    }
};

// A class with Q_OBJECT that is defined in a .cpp file needs its moc output included after the
// definition, which is what the last line does.
KOLMIRA_TEST_MAIN(ControlsTest)
#include "tst_controls.moc"
