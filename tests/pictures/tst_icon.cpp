// SPDX-License-Identifier: GPL-3.0-or-later
// The committed icon files: the ICO's stored form and the PNG sizes.

#include <QFile>
#include <QImage>
#include <QtEndian>
#include <QtTest>

namespace {

// Reads the committed icon files as raw bytes and compares them with fixed offsets and values, so
// a change in how they are stored fails even if the picture still looks right. The ICO tests cut
// the 22 directory bytes off and address the rest from the start of the image. Two pixel lookups,
// one for the mask and one for the colour index, turn top-down coordinates into stored positions.
// The last test uses both to compare the ICO with the 32-pixel PNG. Each test reads its files
// afresh, so none depends on another having run.
constexpr int DirectoryBytes = 6 + 16;
constexpr int ImageBytes = 744;
constexpr int InfoHeaderBytes = 40;
constexpr int PaletteBytes = 64;
// Four bits a pixel, so two pixels share a byte: 1024 pixels take 512 bytes.
constexpr int ColourBytes = 32 * 32 / 2;
// One bit a pixel: 32 bits fill exactly the four bytes that rows are aligned to, so there is no
// padding.
constexpr int MaskRowBytes = 4;

// A file that cannot be opened gives an empty array, which the size comparisons report as a
// failure.
QByteArray readIcon(const QString &name)
{
    QFile file(QStringLiteral(KOLMIRA_RESOURCES_DIR "/icons/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// There is no bounds check, so the caller must know that four bytes follow. The offset need not be
// aligned: directory() reads at 14 and 18.
quint32 u32(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint16 u16(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

// Plain char may be signed; the cast makes 0xFF read as 255, not -1.
quint8 u8(const QByteArray &bytes, int at)
{
    return static_cast<quint8>(bytes.at(at));
}

// The mask bit of pixel (x, y), y counted from the top; the mask is stored bottom row first.
bool maskedOut(const QByteArray &image, int x, int y)
{
    // The mask starts at 40 + 64 + 512 = 616. Row y = 31 lies there and y = 0 at 740, so pixel
    // (31, 0) is in byte 743, the last of the image.
    const int row = InfoHeaderBytes + PaletteBytes + ColourBytes + (31 - y) * MaskRowBytes;
    // The leftmost pixel is the highest bit: x = 10 tests 0x20 in the row's second byte.
    return (u8(image, row + x / 8) & (0x80 >> (x % 8))) != 0;
}

int colourIndex(const QByteArray &image, int x, int y)
{
    const int at = InfoHeaderBytes + PaletteBytes + (31 - y) * 16 + x / 2;
    // The left pixel of a pair is the high half: a byte 0x9C holds index 9, then 12.
    return x % 2 == 0 ? u8(image, at) >> 4 : u8(image, at) & 0x0F;
}

} // namespace

class IconTest : public QObject {
    Q_OBJECT

private slots:
    void directory();
    void imageHeader();
    void palette_data();
    void palette();
    void mask();
    void desktopSizes_data();
    void desktopSizes();
    void theWindowIconIsTheIconsImage();
};

void IconTest::directory()
{
    const QByteArray ico = readIcon(QStringLiteral("kolmira.ico"));
    QCOMPARE(ico.size(), DirectoryBytes + ImageBytes);
    QCOMPARE(u16(ico, 0), quint16(0));
    QCOMPARE(u16(ico, 2), quint16(1)); // an icon, not a cursor
    QCOMPARE(u16(ico, 4), quint16(1)); // one image
    QCOMPARE(u8(ico, 6), quint8(32));
    QCOMPARE(u8(ico, 7), quint8(32));
    QCOMPARE(u8(ico, 8), quint8(16));
    QCOMPARE(u8(ico, 9), quint8(0));
    QCOMPARE(u16(ico, 10), quint16(1));
    QCOMPARE(u16(ico, 12), quint16(4));
    QCOMPARE(u32(ico, 14), quint32(ImageBytes));
    QCOMPARE(u32(ico, 18), quint32(DirectoryBytes));
}

void IconTest::imageHeader()
{
    const QByteArray image = readIcon(QStringLiteral("kolmira.ico")).mid(DirectoryBytes);
    QCOMPARE(image.size(), ImageBytes);
    QCOMPARE(u32(image, 0), quint32(InfoHeaderBytes));
    QCOMPARE(qint32(u32(image, 4)), 32);
    // The positive height also means bottom row first, the order both pixel lookups count on.
    QCOMPARE(qint32(u32(image, 8)), 64); // colour bitmap and mask together
    QCOMPARE(u16(image, 12), quint16(1));
    QCOMPARE(u16(image, 14), quint16(4));
    QCOMPARE(u32(image, 16), quint32(0));
    QCOMPARE(InfoHeaderBytes + PaletteBytes + ColourBytes + 32 * MaskRowBytes, ImageBytes);
}

void IconTest::palette_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    const struct {
        const char *name;
        int r, g, b;
    } colours[] = {
        {"black", 0, 0, 0},      {"maroon", 128, 0, 0},    {"green", 0, 128, 0},  {"olive", 128, 128, 0},
        {"navy", 0, 0, 128},     {"purple", 128, 0, 128},  {"teal", 0, 128, 128}, {"silver", 192, 192, 192},
        {"grey", 128, 128, 128}, {"red", 255, 0, 0},       {"lime", 0, 255, 0},   {"yellow", 255, 255, 0},
        {"blue", 0, 0, 255},     {"fuchsia", 255, 0, 255}, {"aqua", 0, 255, 255}, {"white", 255, 255, 255},
    };
    // The index is the colour's place in the stored palette, so the order of the table is tested
    // too.
    int index = 0;
    for (const auto &colour : colours) {
        QTest::addRow("%d %s", index, colour.name) << index << colour.r << colour.g << colour.b;
        ++index;
    }
}

void IconTest::palette()
{
    QFETCH(int, index);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    const QByteArray image = readIcon(QStringLiteral("kolmira.ico")).mid(DirectoryBytes);
    // Entries are stored blue, green, red, zero: index 9, red, starts at 76 and reads 0, 0, 255,
    // 0.
    const int at = InfoHeaderBytes + 4 * index;
    QCOMPARE(int(u8(image, at)), blue);
    QCOMPARE(int(u8(image, at + 1)), green);
    QCOMPARE(int(u8(image, at + 2)), red);
    QCOMPARE(int(u8(image, at + 3)), 0);
}

// Transparent outside the shape: the corners are masked out and hold black
// (so the screen shows through), the middle is painted.
void IconTest::mask()
{
    const QByteArray image = readIcon(QStringLiteral("kolmira.ico")).mid(DirectoryBytes);
    QCOMPARE(image.size(), ImageBytes);
    int transparent = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (!maskedOut(image, x, y))
                continue;
            ++transparent;
            QCOMPARE(colourIndex(image, x, y), 0);
        }
    }
    for (const QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
        QVERIFY(maskedOut(image, corner.x(), corner.y()));
    QVERIFY(!maskedOut(image, 16, 16));
    QVERIFY(transparent > 0 && transparent < 32 * 32 / 2);
}

void IconTest::desktopSizes_data()
{
    QTest::addColumn<int>("size");
    for (int size : {32, 48, 64, 128, 256})
        QTest::addRow("%d px", size) << size;
}

// Plain 8-bit RGBA PNGs of the given size.
void IconTest::desktopSizes()
{
    QFETCH(int, size);
    const QByteArray png = readIcon(QStringLiteral("kolmira-%1.png").arg(size));
    // The signature takes 8 bytes and the IHDR chunk 25, so the reads below, up to byte 25, stay
    // inside the data.
    QVERIFY(png.size() > 33);
    QCOMPARE(png.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    QCOMPARE(png.mid(12, 4), QByteArray("IHDR"));
    // PNG numbers are big-endian, unlike those of the ICO. The width follows the signature, the
    // chunk length and the chunk type: 8 + 4 + 4 = 16.
    QCOMPARE(qFromBigEndian<quint32>(png.constData() + 16), quint32(size));
    QCOMPARE(qFromBigEndian<quint32>(png.constData() + 20), quint32(size));
    QCOMPARE(int(u8(png, 24)), 8); // bits per channel
    QCOMPARE(int(u8(png, 25)), 6); // red, green, blue, alpha
}

// The window carries the 32-pixel PNG in place of the ICO: it must show the very same pixels.
void IconTest::theWindowIconIsTheIconsImage()
{
    const QByteArray image = readIcon(QStringLiteral("kolmira.ico")).mid(DirectoryBytes);
    QImage png;
    QVERIFY(png.loadFromData(readIcon(QStringLiteral("kolmira-32.png")), "PNG"));
    png = png.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb shown = png.pixel(x, y);
            if (maskedOut(image, x, y)) {
                // Colour is not compared here, as it does not show at zero alpha.
                QCOMPARE(qAlpha(shown), 0);
                continue;
            }
            // The index is resolved through the ICO's own palette, whose blue-first order is
            // turned round for qRgba.
            const int at = InfoHeaderBytes + 4 * colourIndex(image, x, y);
            QCOMPARE(shown, qRgba(u8(image, at + 2), u8(image, at + 1), u8(image, at), 255));
        }
    }
}

QTEST_APPLESS_MAIN(IconTest)
#include "tst_icon.moc"
