// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExerciseFakes.h"
#include "ExerciseState.h"
#include "TButton.h"
#include "TEdit.h"
#include "TImage.h"
#include "TLabel.h"
#include "TestSupport.h"
#include "Unit1.h"

#include <QAccessible>
#include <QFontInfo>
#include <QScrollArea>
#include <QScrollBar>

#include <memory>

class Form1Test : public QObject {
    Q_OBJECT

private:
    ExerciseState state;
    ScriptedRandom random;
    std::unique_ptr<TForm1> form;

    QWidget *controlNamed(const QString &name) const { return form->findChild<QWidget *>(name); }
    QList<QWidget *> pictureSlots() const
    {
        return {form->Image1, form->Image2, form->Image3, form->Image4, form->Image5};
    }

    // Draws task `task` with the given operands through the real button.
    void drawTask(int task, int a, int b)
    {
        random.draws = {task - 1, a + 10, b + 10};
        QTest::mouseClick(form->Button1, Qt::LeftButton);
    }

    QWidget *afterTab()
    {
        QWidget *from = QApplication::focusWidget();
        QTest::keyClick(from ? from : form.get(), Qt::Key_Tab);
        return QApplication::focusWidget();
    }

private slots:
    void init()
    {
        state = {};
        random = ScriptedRandom();
        form = std::make_unique<TForm1>(state, random);
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup() { form.reset(); }

    void theWindowAsStored()
    {
        QCOMPARE(form->windowTitle(), QString("Kolmira"));
        // The stored size is the outer one: the client area gives the frame its share.
        QCOMPARE(form->frameGeometry(), QRect(192, 114, 696, 415));
        const QMargins frame = form->windowHandle()->frameMargins();
        QCOMPARE(form->size(), QSize(696, 415).shrunkBy(frame));
        QCOMPARE(form->backgroundRole(), QPalette::Button);
        QCOMPARE(QFontInfo(form->font()).family(), QString("Liberation Sans"));
        QCOMPARE(form->font().pixelSize(), 16);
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
        for (int slot = 1; slot <= 5; ++slot) {
            const QString name = QString("Image%1").arg(slot);
            QTest::newRow(qPrintable(name)) << name << QRect(32, 24, 617, 105) << false << "" << sans << 16 << false;
        }
        QTest::newRow("Label1") << "Label1" << QRect(316, 157, 9, 20) << true << "o" << sans << 16 << false;
        QTest::newRow("Label2") << "Label2" << QRect(381, 153, 14, 29) << true << "=" << sans << 23 << false;
        QTest::newRow("Label3") << "Label3" << QRect(248, 200, 206, 22) << false
                                << QString::fromUtf8("Nesprávne, skúste znovu.") << serif << 19 << true;
        QTest::newRow("Label4") << "Label4" << QRect(184, 360, 360, 14) << true << QString() << serif << 11 << false;
        QTest::newRow("Button1") << "Button1" << QRect(224, 288, 273, 57) << true << QString::fromUtf8("Ďalšiu úlohu")
                                 << serif << 16 << false;
        QTest::newRow("Edit1") << "Edit1" << QRect(272, 152, 33, 28) << true << "" << sans << 16 << false;
        QTest::newRow("Edit2") << "Edit2" << QRect(336, 152, 33, 28) << true << "" << sans << 16 << false;
        QTest::newRow("Edit3") << "Edit3" << QRect(400, 152, 49, 28) << true << "" << sans << 16 << false;
        QTest::newRow("Button2") << "Button2" << QRect(280, 240, 145, 33) << false << "Skontroluj" << serif << 16
                                 << false;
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
        QCOMPARE(control->pos(), bounds.topLeft());
        if (auto *label = qobject_cast<QLabel *>(control)) {
            // A label sizes itself to its caption; our faces may differ from the stored size a little.
            QVERIFY2(qAbs(label->width() - bounds.width()) <= 3 || name == "Label4", qPrintable(QString::number(label->width())));
            QVERIFY2(qAbs(label->height() - bounds.height()) <= 3, qPrintable(QString::number(label->height())));
            QCOMPARE(label->textFormat(), Qt::PlainText);
            if (!text.isEmpty())
                QCOMPARE(label->text(), text);
            QVERIFY(!label->text().isEmpty());
            QCOMPARE(label->sizeHint(), label->size());
        } else {
            QCOMPARE(control->size(), bounds.size());
        }
        if (auto *button = qobject_cast<QPushButton *>(control)) {
            QCOMPARE(button->text(), text);
            QVERIFY(!button->isDefault());
            QVERIFY(!button->autoDefault());
        }
        if (auto *edit = qobject_cast<QLineEdit *>(control)) {
            QCOMPARE(edit->text(), text);
            QCOMPARE(edit->isReadOnly(), name != "Edit3");
        }
        QCOMPARE(control->isVisible(), visible);
        QCOMPARE(QFontInfo(control->font()).family(), family);
        QCOMPARE(control->font().pixelSize(), pixelSize);
        QCOMPARE(control->font().bold(), bold);
    }

    void theCreditsLineFitsTheWindowOnOneLine()
    {
        QVERIFY(form->Label4->geometry().right() < form->width());
        QVERIFY(!form->Label4->wordWrap());
    }

    void labelsAndPicturesNeverTakeTheFocus()
    {
        for (QWidget *control : QList<QWidget *>{form->Label1, form->Label2, form->Label3, form->Label4} + pictureSlots())
            QCOMPARE(control->focusPolicy(), Qt::NoFocus);
    }

    void theFocusStartsOnButton1AndTabSkipsTheHiddenButton()
    {
        QCOMPARE(QApplication::focusWidget(), form->Button1);
        QCOMPARE(afterTab(), form->Edit1);
        QCOMPARE(afterTab(), form->Edit2);
        QCOMPARE(afterTab(), form->Edit3);
        QCOMPARE(afterTab(), form->Button1);
    }

    void aNewTaskLeavesNoFocusAndTabThenCyclesFromEdit1()
    {
        QTest::keyClick(form->Button1, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), nullptr);
        QCOMPARE(afterTab(), form->Edit1);
        QCOMPARE(afterTab(), form->Edit2);
        QCOMPARE(afterTab(), form->Edit3);
        QCOMPARE(afterTab(), form->Button2);
        QCOMPARE(afterTab(), form->Edit1);
    }

    void button1DrawsATask_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("mouse click") << "click";
        QTest::newRow("Enter") << "enter";
        QTest::newRow("Space") << "space";
    }
    void button1DrawsATask()
    {
        QFETCH(QString, how);
        random.draws = {4, 0, 29};  // task 5, a = -10, b = 19
        if (how == "click")
            QTest::mouseClick(form->Button1, Qt::LeftButton);
        else
            QTest::keyClick(form->Button1, how == "enter" ? Qt::Key_Return : Qt::Key_Space);

        QCOMPARE(state.TaskNumber, 5);
        for (QWidget *slot : pictureSlots())
            QCOMPARE(slot->isVisible(), slot == form->Image5);
        QCOMPARE(form->Edit1->text(), QString("-10"));
        QCOMPARE(form->Edit2->text(), QString("19"));
        QCOMPARE(form->Edit3->text(), QString());
        QVERIFY(!form->Button1->isVisible());
        QVERIFY(form->Button2->isVisible());
        QVERIFY(!form->Label3->isVisible());
    }

    void answersThroughTheRealControls_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("fieldAfter");
        QTest::addColumn<bool>("right");
        // Task 1 with a = 2, b = 1: 7.
        QTest::newRow("right") << "7" << "7" << true;
        QTest::newRow("right with leading zeros") << "007" << "007" << true;
        QTest::newRow("wrong") << "8" << "8" << false;
        QTest::newRow("not a number") << "7a" << "0" << false;
        QTest::newRow("non-ASCII") << QString::fromUtf8("7č") << "0" << false;
    }
    void answersThroughTheRealControls()
    {
        QFETCH(QString, typed);
        QFETCH(QString, fieldAfter);
        QFETCH(bool, right);
        drawTask(1, 2, 1);

        for (const QChar c : typed)
            QTest::sendKeyEvent(QTest::Click, form->Edit3, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QCOMPARE(form->Edit3->text(), typed);
        QTest::mouseClick(form->Button2, Qt::LeftButton);

        QCOMPARE(form->Edit3->text(), fieldAfter);
        QCOMPARE(form->Button1->isVisible(), right);
        QCOMPARE(form->Button2->isVisible(), !right);
        QCOMPARE(form->Label3->isVisible(), !right);
        QVERIFY(form->Image1->isVisible());
    }

    void aWrongThenARightAnswerEndsTheTask()
    {
        drawTask(3, 3, 4);  // 25
        QTest::keyClicks(form->Edit3, "24");
        QTest::keyClick(form->Button2, Qt::Key_Space);
        QVERIFY(form->Label3->isVisible());

        form->Edit3->selectAll();
        QTest::keyClicks(form->Edit3, "25");
        QTest::keyClick(form->Button2, Qt::Key_Return);
        QVERIFY(!form->Label3->isVisible());
        QVERIFY(form->Button1->isVisible());
        QVERIFY(!form->Button2->isVisible());
    }

    void enterInTheAnswerFieldDoesNotCheck()
    {
        drawTask(1, 2, 1);
        QTest::keyClicks(form->Edit3, "abc");
        QTest::keyClick(form->Edit3, Qt::Key_Return);
        QTest::keyClick(form->Edit3, Qt::Key_Enter);
        QCOMPARE(form->Edit3->text(), QString("abc"));
        QVERIFY(form->Button2->isVisible());
        QVERIFY(!form->Label3->isVisible());
    }

    void anUnconvertibleAnswerShowsTheErrorBoxAndChangesNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("retryShown");
        QTest::newRow("lone minus") << "-" << false;
        QTest::newRow("beyond 32 bits, after a wrong answer") << "4294967297" << true;
    }
    void anUnconvertibleAnswerShowsTheErrorBoxAndChangesNothing()
    {
        QFETCH(QString, typed);
        QFETCH(bool, retryShown);
        drawTask(2, 5, 6);
        if (retryShown) {
            QTest::keyClicks(form->Edit3, "1");
            QTest::mouseClick(form->Button2, Qt::LeftButton);
            form->Edit3->clear();
        }
        QTest::keyClicks(form->Edit3, typed);

        SeenBox box;
        dismissNextMessageBox(box);
        QTest::mouseClick(form->Button2, Qt::LeftButton);

        QVERIFY(box.seen);
        QCOMPARE(box.title, QCoreApplication::applicationName());
        QCOMPARE(box.text, "'" + typed + "' is not a valid integer value.");
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(form->Edit3->text(), typed);
        QCOMPARE(form->Label3->isVisible(), retryShown);
        QVERIFY(form->Button2->isVisible());
        QVERIFY(!form->Button1->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), form->Button2);

        // The pupil mends the answer and checks again.
        form->Edit3->selectAll();
        QTest::keyClicks(form->Edit3, "43");  // 25 + 18
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QVERIFY(form->Button1->isVisible());
    }

    void aVeryLongAnswerGivesAnErrorBoxThatFitsTheScreen()
    {
        drawTask(1, 2, 1);
        const QString digits(100000, QLatin1Char('9'));
        form->Edit3->insert(digits);  // as a paste does
        QCOMPARE(form->Edit3->text().size(), digits.size());

        SeenBox box;
        QSize boxSize;
        dismissNextMessageBox(box, [&boxSize](QMessageBox *open) { boxSize = open->frameGeometry().size(); });
        QTest::mouseClick(form->Button2, Qt::LeftButton);

        QVERIFY(box.seen);
        QCOMPARE(box.text, "'" + digits + "' is not a valid integer value.");
        const QSize screen = form->screen()->availableSize();
        QVERIFY2(boxSize.width() <= screen.width() && boxSize.height() <= screen.height(),
                 qPrintable(QString("%1x%2").arg(boxSize.width()).arg(boxSize.height())));
        QCOMPARE(form->Edit3->text(), digits);
    }

    void theTaskShowsItsOwnPictureAlone_data()
    {
        QTest::addColumn<int>("task");
        for (int task = 1; task <= 5; ++task)
            QTest::newRow(qPrintable(QString("task %1").arg(task))) << task;
    }
    void theTaskShowsItsOwnPictureAlone()
    {
        QFETCH(int, task);
        const QRect band(32, 24, 617, 105);
        const QRgb background = form->palette().color(QPalette::Button).rgb();
        const auto bandOf = [this, &band] {
            return form->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(band);
        };

        QImage empty(band.size(), QImage::Format_RGB32);
        empty.fill(background);
        QCOMPARE(bandOf(), empty);

        // After another task, so the change from one picture to the next is seen too.
        drawTask(task == 1 ? 5 : 1, 0, 0);
        form->Edit3->setText("0");
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        drawTask(task, 0, 0);

        const QImage picture = static_cast<TImage *>(pictureSlots()[task - 1])->picture();
        QCOMPARE(picture.size(), QSize(618, 103));
        QImage expected = empty;
        for (int y = 0; y < 103; ++y) {
            for (int x = 0; x < 617; ++x)
                expected.setPixel(x, y, picture.pixel(x, y));
        }
        QCOMPARE(bandOf(), expected);
    }

    void everyPictureDiffersAndIsTwoColoured()
    {
        QList<QImage> seen;
        for (QWidget *slot : pictureSlots()) {
            const QImage picture = static_cast<TImage *>(slot)->picture().convertToFormat(QImage::Format_RGB32);
            QVERIFY(!seen.contains(picture));
            seen << picture;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    const QRgb pixel = picture.pixel(x, y);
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
        QTest::newRow("task 1") << 1 << "2a + 3b" << "2 a plus 3 b";
        QTest::newRow("task 2") << 2 << QString::fromUtf8("a² + 3b") << QString::fromUtf8("a na druhú plus 3 b");
        QTest::newRow("task 3") << 3 << QString::fromUtf8("a² + b²") << QString::fromUtf8("a na druhú plus b na druhú");
        QTest::newRow("task 4") << 4 << "4a + 3" << "4 a plus 3";
        QTest::newRow("task 5") << 5 << QString::fromUtf8("2·a·b") << QString::fromUtf8("2 krát a krát b");
    }
    // Named as a voice reads it, described as the picture writes it.
    void thePictureSlotsSpellOutTheirTask()
    {
        QFETCH(int, task);
        QFETCH(QString, formula);
        QFETCH(QString, spoken);
        QAccessibleInterface *slot = QAccessible::queryAccessibleInterface(pictureSlots()[task - 1]);
        QVERIFY(slot);
        const QString name = slot->text(QAccessible::Name);
        QVERIFY2(name.startsWith(QString::fromUtf8("Daná je operácia krúžok na množine prirodzených čísel")), qPrintable(name));
        QVERIFY2(name.endsWith(QString::fromUtf8("hodnotu výrazu ") + spoken + QString::fromUtf8(". Vypočítajte a krúžok b.")),
                 qPrintable(name));
        const QString written = slot->text(QAccessible::Description);
        QVERIFY2(written.startsWith(QString::fromUtf8("Daná je operácia ∘ na množine prirodzených čísel")), qPrintable(written));
        QVERIFY2(written.endsWith(QString::fromUtf8("hodnotu výrazu ") + formula + QString::fromUtf8(" . Vypočítajte:")),
                 qPrintable(written));
    }

    // Run again on a denser screen by the test suite: the whole window grows together, and the
    // pictures by whole pixels, so they stay two-coloured and keep their shapes.
    void theWindowScalesWithTheDevicePixelRatio()
    {
        const qreal ratio = form->devicePixelRatioF();
        drawTask(3, 1, 1);
        const QImage shot = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shot.size(), (QSizeF(form->size()) * ratio).toSize());

        const int scale = qRound(ratio);
        QCOMPARE(qreal(scale), ratio);
        const QImage picture = form->Image3->picture();
        for (int y = 0; y < 103; ++y) {
            for (int x = 0; x < 617; ++x) {
                const QRgb expected = picture.pixel(x, y);
                for (int dy = 0; dy < scale; ++dy) {
                    for (int dx = 0; dx < scale; ++dx) {
                        const QPoint device((32 + x) * scale + dx, (24 + y) * scale + dy);
                        if (shot.pixel(device) != expected)
                            QFAIL(qPrintable(QString("picture pixel %1,%2 differs").arg(x).arg(y)));
                    }
                }
            }
        }
        QCOMPARE(form->Button1->geometry(), QRect(224, 288, 273, 57));
        QCOMPARE(QFontInfo(form->Button2->font()).pixelSize(), 16);
    }

    void theWindowShowsTheProgramIcon()
    {
        const QIcon icon = QApplication::windowIcon();
        for (int size : {32, 48, 64})
            QVERIFY2(icon.availableSizes().contains(QSize(size, size)), qPrintable(QString::number(size)));
        QCOMPARE(form->windowIcon().cacheKey(), icon.cacheKey());
    }

    void theControlsKeepTheirPlaceAndScrollWhenTheWindowIsSmall()
    {
        auto *scrollArea = form->findChild<QScrollArea *>();
        QVERIFY(scrollArea);
        form->resize(300, 200);
        QCoreApplication::processEvents();
        QVERIFY(scrollArea->horizontalScrollBar()->isVisible());
        QVERIFY(scrollArea->verticalScrollBar()->isVisible());
        QCOMPARE(form->Button1->geometry(), QRect(224, 288, 273, 57));

        // Scrolled to the end, the credits line can be reached.
        scrollArea->verticalScrollBar()->setValue(scrollArea->verticalScrollBar()->maximum());
        scrollArea->horizontalScrollBar()->setValue(scrollArea->horizontalScrollBar()->maximum());
        const QPoint creditsEnd = form->Label4->mapTo(form.get(), form->Label4->rect().bottomRight());
        QVERIFY(QRect(QPoint(0, 0), scrollArea->viewport()->size()).contains(creditsEnd));

        form->resize(900, 600);
        QCoreApplication::processEvents();
        QVERIFY(!scrollArea->horizontalScrollBar()->isVisible());
        QCOMPARE(form->Button1->geometry(), QRect(224, 288, 273, 57));
    }
};

KOLMIRA_TEST_MAIN(Form1Test)
#include "tst_form1.moc"
