// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/FontMapping.h"
#include "platform/qt/QtEdit.h"
#include "tests/common/TestSupport.h"

#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

namespace {

constexpr StoredFont WindowFont{"MS Sans Serif", -16, Charset::Default, false};

// The face our edit field's context menu draws its entries with.
QFontInfo editMenuFace()
{
    QWidget window;
    auto *edit = new QtEdit(&window);
    window.show();
    const QList<QMenu *> menus = openContextMenu(*edit);
    return QFontInfo(menus.isEmpty() ? QFont() : menus.first()->font());
}

} // namespace

// The test sees only the fonts the package depends on, as a machine with nothing else installed.
class ApplicationFontTest : public QObject {
    Q_OBJECT

private:
    QFont platformFont;

private slots:
    void initTestCase()
    {
        platformFont = QApplication::font();
        testApplication->UseFont(WindowFont);
    }

    // A control that sets no face of its own draws with the window's, so that no other face is
    // loaded for it.
    void controlsWithoutAFaceOfTheirOwnTakeTheWindowsFace()
    {
        QWidget window;
        auto *label = new QLabel(QStringLiteral("o"), &window);
        auto *edit = new QtEdit(&window);
        for (QWidget *control : QList<QWidget *>{&window, label, edit}) {
            QCOMPARE(QFontInfo(control->font()).family(), QString("Liberation Sans"));
            QCOMPARE(control->font().pixelSize(), 16);
        }
    }

    // Qt's own message box and menu keep the platform's face, and among the package's fonts that
    // is a proportional one: fontconfig falls back to a monospace face where it finds no sans.
    void qtsBoxAndMenuKeepThePlatformsProportionalFace()
    {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Kolmira"), QStringLiteral("'-' is not a valid value."),
                        QMessageBox::Ok);
        // A widget takes the face Qt keeps for its class once it is polished, as showing does.
        box.show();
        auto *text = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(text);
        for (const QFontInfo &face :
             {QFontInfo(text->font()), QFontInfo(box.button(QMessageBox::Ok)->font()), editMenuFace()}) {
            QCOMPARE(face.family(), QFontInfo(platformFont).family());
            QCOMPARE(face.pointSizeF(), QFontInfo(platformFont).pointSizeF());
            QVERIFY2(!face.fixedPitch(), qPrintable(face.family()));
        }
    }
};

KOLMIRA_TEST_MAIN(ApplicationFontTest)
#include "tst_applicationfont.moc"
