// SPDX-License-Identifier: GPL-3.0-or-later
// The committed task pictures: their stored form byte by byte, and the
// placement and measures of the type, measured from the pixels.

#include "exercise/TaskCatalogue.h"
#include "tests/pictures/InkPicture.h"

#include <QFile>
#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Box = InkPicture::Box;
using Run = InkPicture::Run;

constexpr int Width = 618;
constexpr int Height = 103;
constexpr int RowBytes = 1856;
constexpr int FileSize = 191222;
constexpr int PixelOffset = 54;

// The device pixel ratios the pictures are drawn for besides the stored one.
const QList<double> RenditionRatios{1.25, 1.5, 1.75, 2, 2.5, 3};

// A length of the stored picture at a ratio, in whole pixels.
int scaled(int length, double ratio)
{
    return qRound(length * ratio);
}

// A stroke one pixel wide in the stored picture.
int strokeAt(double ratio)
{
    return std::max(1, scaled(1, ratio));
}

struct Picture {
    QByteArray bytes;
    InkPicture ink;
    QList<Box> lines; // the three bands of text, top to bottom
    std::array<int, 3> baselines;
};

QString fileName(int number, double ratio)
{
    const QString density = ratio == 1 ? QString() : QStringLiteral("@%1x").arg(ratio);
    return QStringLiteral(KOLMIRA_RESOURCES_DIR "/pictures/task%1%2.bmp").arg(number).arg(density);
}

QByteArray readPicture(int number, double ratio = 1)
{
    QFile file(fileName(number, ratio));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

quint32 u32(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint16 u16(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

Picture load(int number, double ratio = 1)
{
    const QByteArray bytes = readPicture(number, ratio);
    if (bytes.size() < PixelOffset || bytes.left(2) != "BM" || u32(bytes, 2) != quint32(bytes.size()))
        qFatal("%s is missing or not a complete BMP file", qPrintable(fileName(number, ratio)));
    if (ratio == 1 && bytes.size() != FileSize)
        qFatal("task%d.bmp is not %d bytes", number, FileSize);
    InkPicture ink(bytes);
    const QList<Box> lines = ink.bands();
    std::array<int, 3> baselines{};
    for (int i = 0; i < 3 && i < lines.size(); ++i)
        baselines[static_cast<std::size_t>(i)] = ink.baselineOf(lines[i]);
    return Picture{bytes, ink, lines, baselines};
}

QList<int> lengths(const QList<Run> &runs, bool ink)
{
    QList<int> out;
    for (const Run &run : runs)
        if (run.ink == ink)
            out.append(run.length);
    return out;
}

// Blank runs between the ink of a line, counting only the rows from `above`
// rows over the baseline down to the baseline: descenders may reach under
// the letter before them, as in type.
QList<Run> bodyRuns(const Picture &picture, int line, int above = 13)
{
    const int baseline = picture.baselines[static_cast<std::size_t>(line)];
    return picture.ink.columnRuns(picture.lines[line], baseline - above, baseline);
}

// The five pictures at each of the given ratios; the stored ones keep
// their plain row names.
void addPictureRows(const QList<double> &ratios = {1})
{
    QTest::addColumn<int>("number");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("baseline1");
    QTest::addColumn<int>("baseline2");
    QTest::addColumn<int>("baseline3");
    struct Row {
        const char *name;
        int number, left, baseline1, baseline2, baseline3;
    };
    const Row rows[] = {
        {"task 1: 2a + 3b", 1, 15, 24, 48, 85}, {"task 2: a² + 3b", 2, 13, 22, 48, 84},
        {"task 3: a² + b²", 3, 16, 21, 47, 84}, {"task 4: 4a + 3", 4, 13, 24, 48, 84},
        {"task 5: 2·a·b", 5, 11, 24, 48, 84},
    };
    static_assert(std::size(rows) == TaskCatalogue::Tasks.size(), "a row for each task of the catalogue");
    for (double ratio : ratios) {
        for (const Row &row : rows) {
            const QString name = ratio == 1 ? QString::fromUtf8(row.name)
                                            : QStringLiteral("%1 at %2").arg(QString::fromUtf8(row.name)).arg(ratio);
            QTest::newRow(qPrintable(name))
                << row.number << ratio << row.left << row.baseline1 << row.baseline2 << row.baseline3;
        }
    }
}

void addEveryDensity()
{
    addPictureRows(QList<double>{1} + RenditionRatios);
}

} // namespace

class TaskPicturesTest : public QObject {
    Q_OBJECT

private slots:
    void storedForm_data() { addPictureRows(); }
    void storedForm();
    void renditionForm_data() { addPictureRows(RenditionRatios); }
    void renditionForm();
    void placement_data() { addEveryDensity(); }
    void placement();
    void letterHeights_data() { addPictureRows(); }
    void letterHeights();
    void accents_data() { addPictureRows(); }
    void accents();
    void dots_data() { addEveryDensity(); }
    void dots();
    void lineWidthsAndMargins_data() { addEveryDensity(); }
    void lineWidthsAndMargins();
    void bracketsAndRing_data() { addEveryDensity(); }
    void bracketsAndRing();
    void spacingOfTheWords_data() { addPictureRows(); }
    void spacingOfTheWords();
    void theWordsAndSignsKeepTheirGaps_data() { addEveryDensity(); }
    void theWordsAndSignsKeepTheirGaps();
    void expression_data();
    void expression();
    void theExpressionsSignsStandApart_data() { addEveryDensity(); }
    void theExpressionsSignsStandApart();
};

void TaskPicturesTest::storedForm()
{
    QFETCH(int, number);
    const QByteArray bytes = readPicture(number);
    QCOMPARE(bytes.size(), FileSize);

    QCOMPARE(bytes.left(2), QByteArray("BM"));
    QCOMPARE(u32(bytes, 2), quint32(FileSize));
    QCOMPARE(u16(bytes, 6), quint16(0));
    QCOMPARE(u16(bytes, 8), quint16(0));
    QCOMPARE(u32(bytes, 10), quint32(PixelOffset));

    QCOMPARE(u32(bytes, 14), quint32(40));
    QCOMPARE(qint32(u32(bytes, 18)), Width);
    QCOMPARE(qint32(u32(bytes, 22)), Height); // positive: bottom row first
    QCOMPARE(u16(bytes, 26), quint16(1));
    QCOMPARE(u16(bytes, 28), quint16(24));
    QCOMPARE(u32(bytes, 30), quint32(0));
    QCOMPARE(u32(bytes, 34), quint32(RowBytes * Height));
    for (int field = 38; field < 54; field += 4)
        QCOMPARE(u32(bytes, field), quint32(0));

    int black = 0, white = 0;
    for (int row = 0; row < Height; ++row) {
        const int start = PixelOffset + row * RowBytes;
        for (int x = 0; x < Width; ++x) {
            const QByteArray pixel = bytes.mid(start + 3 * x, 3);
            if (pixel == QByteArray(3, '\0'))
                ++black;
            else if (pixel == QByteArray(3, '\xff'))
                ++white;
            else
                QFAIL(qPrintable(QStringLiteral("a pixel of stored row %1 is neither black nor white").arg(row)));
        }
        QCOMPARE(bytes.mid(start + 3 * Width, 2), QByteArray(2, '\0'));
    }
    QVERIFY(black > 0);
    QVERIFY(white > 0);
}

// A rendition: an uncompressed one-bit bottom-up BMP with a palette of white
// and black, covering the stored picture's size at its ratio.
void TaskPicturesTest::renditionForm()
{
    QFETCH(int, number);
    QFETCH(double, ratio);
    const QByteArray bytes = readPicture(number, ratio);
    const int width = int(std::ceil(Width * ratio));
    const int height = int(std::ceil(Height * ratio));
    const int rowBytes = (width + 31) / 32 * 4;
    const int pixelOffset = 54 + 2 * 4;
    QCOMPARE(bytes.size(), pixelOffset + rowBytes * height);

    QCOMPARE(bytes.left(2), QByteArray("BM"));
    QCOMPARE(u32(bytes, 2), quint32(bytes.size()));
    QCOMPARE(u32(bytes, 10), quint32(pixelOffset));
    QCOMPARE(u32(bytes, 14), quint32(40));
    QCOMPARE(qint32(u32(bytes, 18)), width);
    QCOMPARE(qint32(u32(bytes, 22)), height);
    QCOMPARE(u16(bytes, 26), quint16(1));
    QCOMPARE(u16(bytes, 28), quint16(1));
    QCOMPARE(u32(bytes, 30), quint32(0));
    QCOMPARE(u32(bytes, 34), quint32(rowBytes * height));
    QCOMPARE(u32(bytes, 46), quint32(2));
    QCOMPARE(bytes.mid(54, 8), QByteArray::fromHex("ffffff0000000000"));

    // Every bit is a pixel of one of the two colours; the padding is blank.
    int black = 0;
    for (int row = 0; row < height; ++row) {
        const QByteArray line = bytes.mid(pixelOffset + row * rowBytes, rowBytes);
        for (int x = 0; x < rowBytes * 8; ++x) {
            const bool set = (static_cast<unsigned char>(line.at(x / 8)) & (0x80 >> (x % 8))) != 0;
            if (x >= width && set)
                QFAIL(qPrintable(QStringLiteral("the padding of stored row %1 is not blank").arg(row)));
            black += set ? 1 : 0;
        }
    }
    QVERIFY(black > 0);
    QVERIFY(black < width * height / 4);
}

void TaskPicturesTest::placement()
{
    QFETCH(int, number);
    QFETCH(double, ratio);
    QFETCH(int, left);
    QFETCH(int, baseline1);
    QFETCH(int, baseline2);
    QFETCH(int, baseline3);
    const Picture picture = load(number, ratio);

    QCOMPARE(picture.lines.size(), 3);
    for (const Box &line : picture.lines)
        QCOMPARE(line.left, scaled(left, ratio));
    QCOMPARE(picture.baselines[0], scaled(baseline1, ratio));
    QCOMPARE(picture.baselines[1], scaled(baseline2, ratio));
    QCOMPARE(picture.baselines[2], scaled(baseline3, ratio));
}

// Capitals and ascenders 11 rows counting the baseline row, x-height 7,
// descenders 3 below the baseline, the comma 2.
void TaskPicturesTest::letterHeights()
{
    QFETCH(int, number);
    const Picture picture = load(number);
    const auto &base = picture.baselines;

    for (int line = 0; line < 3; ++line) {
        const int baseline = base[static_cast<std::size_t>(line)];
        const QList<Box> pieces = picture.ink.piecesIn(picture.lines[line]);
        // D, h and V start the three lines.
        QCOMPARE(pieces.first().top, baseline - 10);
        QCOMPARE(pieces.first().bottom, baseline);

        QMap<int, int> tops; // of the pieces standing on the baseline
        for (const Box &piece : pieces)
            if (piece.bottom == baseline)
                ++tops[piece.top];
        const int mostCommonTop = std::max_element(tops.cbegin(), tops.cend()).key();
        QCOMPARE(baseline - mostCommonTop + 1, 7);
    }

    // Line 1: nothing but the brackets rises over the capitals, and only
    // commas and descenders go below the baseline.
    const int baseline = base[0];
    int tallLetters = 0, commas = 0, descenders = 0;
    for (const Box &piece : picture.ink.piecesIn(picture.lines[0])) {
        if (piece.height() == 19)
            continue;
        QVERIFY(piece.top >= baseline - 10);
        if (piece.top == baseline - 10 && piece.bottom == baseline)
            ++tallLetters;
        if (piece.bottom > baseline) {
            QVERIFY2(piece.bottom == baseline + 2 || piece.bottom == baseline + 3, "a descender of the wrong depth");
            ++(piece.bottom == baseline + 2 ? commas : descenders);
        }
    }
    QCOMPARE(tallLetters, 9); // D, d, h, l, k, d, d, b, d
    QCOMPARE(commas, 2);      // "čísel," and "a,b"
    QCOMPARE(descenders, 8);  // j p p ý p j j p
    QCOMPARE(picture.lines[2].bottom, base[2] + 3);
}

// Acute and caron: 3 rows, their top level with the capitals, one blank row
// over the letter.
void TaskPicturesTest::accents()
{
    QFETCH(int, number);
    const Picture picture = load(number);
    const int expected[] = {8, 1, 2}; // á á ž ý č í á í; ý; č í

    for (int line = 0; line < 3; ++line) {
        const int baseline = picture.baselines[static_cast<std::size_t>(line)];
        int accents = 0;
        for (const Box &piece : picture.ink.piecesIn(picture.lines[line])) {
            if (piece.bottom >= baseline - 6 || piece.height() != 3)
                continue;
            ++accents;
            QCOMPARE(piece.top, baseline - 10);
            QCOMPARE(piece.bottom, baseline - 8);
            bool letterUnder = false;
            for (int x = piece.left; x <= piece.right; ++x) {
                QVERIFY2(!picture.ink.ink(x, baseline - 7), "no blank row between accent and letter");
                letterUnder = letterUnder || picture.ink.ink(x, baseline - 6);
            }
            QVERIFY(letterUnder);
        }
        QCOMPARE(accents, expected[line]);
    }
}

// The full stop and both dots of the colon are single strokes, the full
// stop and the colon's lower dot on the baseline.
void TaskPicturesTest::dots()
{
    QFETCH(int, number);
    QFETCH(double, ratio);
    const Picture picture = load(number, ratio);
    const int stroke = strokeAt(ratio);

    const Box fullStop = picture.ink.piecesIn(picture.lines[1]).last();
    QCOMPARE(fullStop.pixels, stroke * stroke);
    QCOMPARE(fullStop.width(), stroke);
    QCOMPARE(fullStop.bottom, picture.baselines[1]);

    const QList<Box> third = picture.ink.piecesIn(picture.lines[2]);
    const Box upper = third.at(third.size() - 2);
    const Box lower = third.last();
    QCOMPARE(upper.pixels, stroke * stroke);
    QCOMPARE(lower.pixels, stroke * stroke);
    QCOMPARE(upper.left, lower.left);
    QCOMPARE(lower.bottom, picture.baselines[2]);
    QCOMPARE(upper.bottom, picture.baselines[2] - scaled(6, ratio));
}

// The widths the letter spacing is fitted to, exact in the stored pictures.
// A denser face may set a line a column wider or narrower than the scaled
// width even at its tightest or widest spacing, and "hodnotu výrazu", with
// few gaps to take it up, up to 5 (at 1.5, where the face is widest).
void TaskPicturesTest::lineWidthsAndMargins()
{
    QFETCH(int, number);
    QFETCH(double, ratio);
    const Picture picture = load(number, ratio);
    const int slack = ratio == 1 ? 0 : 1;
    const int pieceSlack = ratio == 1 ? 0 : 5;
    const auto near = [](int measured, int width, int by) { return std::abs(measured - width) <= by; };

    QVERIFY2(near(picture.lines[0].width(), scaled(584, ratio), slack),
             qPrintable(QString::number(picture.lines[0].width())));
    QVERIFY2(near(picture.lines[2].width(), scaled(77, ratio), slack),
             qPrintable(QString::number(picture.lines[2].width())));

    // "hodnotu výrazu" ends at the first gap wider than a word gap.
    const QList<Run> runs = bodyRuns(picture, 1, scaled(13, ratio));
    const auto gap = std::find_if(runs.cbegin(), runs.cend(),
                                  [ratio](const Run &run) { return !run.ink && run.length > scaled(5, ratio); });
    QVERIFY(gap != runs.cend());
    QVERIFY2(near(gap->first - picture.lines[1].left, scaled(99, ratio), pieceSlack),
             qPrintable(QString::number(gap->first - picture.lines[1].left)));

    const int width = picture.ink.width(), height = picture.ink.height();
    const int blankRight = width - 1 - picture.lines[0].right;
    const int blankBelow = height - 1 - picture.lines[2].bottom;
    QVERIFY2(blankRight >= scaled(18, ratio) - slack && blankRight <= scaled(23, ratio) + slack,
             qPrintable(QString::number(blankRight)));
    QVERIFY2(blankBelow >= scaled(14, ratio) - slack && blankBelow <= scaled(15, ratio) + slack,
             qPrintable(QString::number(blankBelow)));
    for (int y = 0; y < height; ++y)
        QVERIFY2(!picture.ink.ink(width - 1, y), "the last column must stay blank");
}

void TaskPicturesTest::bracketsAndRing()
{
    QFETCH(int, number);
    QFETCH(double, ratio);
    const Picture picture = load(number, ratio);
    const int baseline = picture.baselines[0];
    const QList<Box> pieces = picture.ink.piecesIn(picture.lines[0]);
    const int stroke = strokeAt(ratio);
    const int height = scaled(19, ratio);
    const int width = scaled(3, ratio);

    QList<int> stems;
    for (const Box &piece : pieces) {
        if (piece.height() != height)
            continue;
        QCOMPARE(piece.top, baseline - scaled(13, ratio));
        QCOMPARE(piece.bottom, piece.top + height - 1);
        QCOMPARE(piece.width(), width);
        QCOMPARE(piece.pixels, stroke * height + 2 * stroke * (width - stroke));
        for (int x = piece.left; x <= piece.right; ++x) {
            int rows = 0;
            for (int y = piece.top; y <= piece.bottom; ++y)
                rows += picture.ink.ink(x, y) ? 1 : 0;
            if (rows == height)
                stems.append(x);
        }
    }
    QCOMPARE(stems.size(), 2 * stroke);
    // From the outer edge of [ to the inner edge of ]: the italic a and b
    // between them set a column or two wider or narrower at a denser face.
    const int across = stems.last() - stems.first() - (stroke - 1);
    if (ratio == 1)
        QCOMPARE(across, 31);
    else
        QVERIFY2(std::abs(across - scaled(31, ratio)) <= 2, qPrintable(QString::number(across)));
    QVERIFY2(picture.ink.ink(stems.first() + width - 1, baseline - scaled(13, ratio)), "the bar of [ points inwards");
    QVERIFY2(picture.ink.ink(stems.last() - width + 1, baseline - scaled(13, ratio) + height - 1),
             "the bar of ] points inwards");

    const int size = scaled(5, ratio);
    const auto ring = std::find_if(pieces.cbegin(), pieces.cend(), [size](const Box &piece) {
        return piece.width() == size && piece.height() == size;
    });
    QVERIFY(ring != pieces.cend());
    QCOMPARE(ring->bottom, baseline - scaled(2, ratio));
    if (ratio == 1)
        QCOMPARE(ring->pixels, 12);
    QVERIFY2(!picture.ink.ink(ring->left + size / 2, ring->top + size / 2), "the ring is open");
    QVERIFY2(!picture.ink.ink(ring->left, ring->top), "the ring is round");
}

// Letters 1 or 2 blank columns apart, words 5; the ring 8 before and 7
// after; 8 before "[", 3 inside each bracket, 7 after "]", 2 each side of
// the comma in [a,b].
void TaskPicturesTest::spacingOfTheWords()
{
    QFETCH(int, number);
    const Picture picture = load(number);

    const QList<int> firstLineGaps = lengths(bodyRuns(picture, 0), false);
    QList<int> wide;
    for (int gap : firstLineGaps) {
        QVERIFY2(gap >= 1, "letters run into each other");
        if (gap > 2)
            wide.append(gap);
    }
    QCOMPARE(wide, (QList<int>{5, 5, 8, 7, 5, 5, 5, 5, 5, 5, 8, 3, 3, 7}));
    const QList<int> firstLineInk = lengths(bodyRuns(picture, 0), true);
    // [ a , b ]: stem, italic a 7 wide, comma, italic b 7 wide, stem.
    const QList<int> pair = firstLineInk.mid(firstLineInk.size() - 12, 5);
    QCOMPARE(pair, (QList<int>{3, 7, 2, 7, 3}));

    // "je": the hook of j reaches one column into the word gap.
    const QList<Run> allRows = picture.ink.columnRuns(picture.lines[0], picture.lines[0].top, picture.lines[0].bottom);
    QCOMPARE(lengths(allRows, false).at(3), 4);

    const QList<int> thirdLineGaps = lengths(bodyRuns(picture, 2), false);
    for (int gap : thirdLineGaps)
        QVERIFY2(gap == 1 || gap == 2, qPrintable(QString::number(gap)));

    // Line 2 up to "výrazu": letters 1 or 2 apart, one word gap of 5.
    const QList<Run> second = bodyRuns(picture, 1);
    QList<int> words;
    for (int i = 0; i < 25; ++i)
        if (!second[i].ink)
            words.append(second[i].length);
    QCOMPARE(words.count(5), 1);
    QCOMPARE(words.count(1) + words.count(2), words.size() - 1);

    // The advances in "hodnotu", from the first ink column of each letter:
    // 8 for h, o, d, n, 5 for t. o's ink starts a column past its pen
    // position and t's at it, so the o before t shows 7.
    QList<int> starts;
    for (int i = 0; i < 14; i += 2)
        starts.append(second[i].first - second[0].first);
    QCOMPARE(starts, (QList<int>{0, 8, 16, 24, 32, 39, 44}));
}

// At every density the first line has its words and signs where the stored
// picture has them: the gaps wider than any letter gap are those of the
// stored picture scaled, word gaps, the ring's and the brackets' alike; the
// third line is one word.
void TaskPicturesTest::theWordsAndSignsKeepTheirGaps()
{
    QFETCH(int, number);
    QFETCH(double, ratio);
    const Picture picture = load(number, ratio);
    const int above = scaled(13, ratio);

    QList<int> wide;
    for (int gap : lengths(bodyRuns(picture, 0, above), false)) {
        QVERIFY2(gap >= 1, "letters run into each other");
        if (gap > scaled(2, ratio))
            wide.append(gap);
    }
    QList<int> expected;
    for (int gap : {5, 5, 8, 7, 5, 5, 5, 5, 5, 5, 8, 3, 3, 7})
        expected.append(scaled(gap, ratio));
    QCOMPARE(wide, expected);

    for (int gap : lengths(bodyRuns(picture, 2, above), false))
        QVERIFY2(gap >= 1 && gap <= scaled(2, ratio), qPrintable(QString::number(gap)));
}

// Everything on line 2 after "výrazu": the blank columns before each sign
// and the ink widths of the signs as columns see them.
void TaskPicturesTest::expression_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QList<int>>("fewestBlank");
    QTest::addColumn<QList<int>>("mostBlank");
    QTest::addColumn<QList<int>>("inkWidths");
    struct Row {
        const char *name;
        int number;
        QList<int> fewestBlank, mostBlank, inkWidths;
    };
    const Row rows[] = {
        {"task 1: 2a + 3b", 1, {7, 2, 5, 4, 2, 4}, {8, 2, 5, 4, 2, 5}, {6, 7, 7, 6, 7, 1}},
        {"task 2: a² + 3b", 2, {7, 2, 6, 4, 2, 4}, {8, 2, 6, 4, 2, 5}, {7, 4, 7, 6, 7, 1}},
        {"task 3: a² + b²", 3, {7, 2, 6, 4, 1, 4}, {8, 2, 6, 4, 1, 5}, {7, 4, 7, 7, 4, 1}},
        {"task 4: 4a + 3", 4, {7, 2, 5, 4, 4}, {8, 2, 5, 4, 5}, {7, 7, 7, 6, 1}},
        {"task 5: 2·a·b", 5, {7, 4, 4, 4, 4, 4}, {8, 4, 4, 4, 4, 5}, {6, 1, 7, 1, 7, 1}},
    };
    static_assert(std::size(rows) == TaskCatalogue::Tasks.size(), "a row for each task of the catalogue");
    for (const Row &row : rows)
        QTest::newRow(row.name) << row.number << row.fewestBlank << row.mostBlank << row.inkWidths;
}

void TaskPicturesTest::expression()
{
    QFETCH(int, number);
    QFETCH(QList<int>, fewestBlank);
    QFETCH(QList<int>, mostBlank);
    QFETCH(QList<int>, inkWidths);
    const Picture picture = load(number);
    const int baseline = picture.baselines[1];

    const QList<Run> runs = bodyRuns(picture, 1);
    const QList<Run> tail = runs.mid(25); // after "hodnotu výrazu"
    const QList<int> blank = lengths(tail, false);
    QCOMPARE(blank.size(), fewestBlank.size());
    for (int i = 0; i < blank.size(); ++i)
        QVERIFY2(blank[i] >= fewestBlank[i] && blank[i] <= mostBlank[i],
                 qPrintable(QStringLiteral("gap %1 is %2 columns").arg(i).arg(blank[i])));
    QCOMPARE(lengths(tail, true), inkWidths);

    for (const Box &piece : picture.ink.piecesIn(picture.lines[1])) {
        if (piece.left < tail.first().first)
            continue;
        if (piece.width() == 7 && piece.height() == 7 && piece.pixels == 13) { // +
            QCOMPARE(piece.top, baseline - 8);
            for (int x = piece.left; x <= piece.right; ++x)
                QVERIFY(picture.ink.ink(x, baseline - 5));
        } else if (piece.width() == 4 && piece.height() == 7) { // ²
            QCOMPARE(piece.bottom, baseline - 7);
        } else if (piece.width() == 1 && piece.height() == 2) { // ·
            QCOMPARE(piece.top, baseline - 6);
            QCOMPARE(piece.bottom, baseline - 5);
        } else if (piece.pixels > 1) { // digits and italic letters stand on the baseline
            QCOMPARE(piece.bottom, baseline);
        }
        if (piece.height() == 11 && piece.width() <= 7) // digits
            QVERIFY(piece.width() >= 6);
    }
}

// At every density each sign of the expression and its full stop stand apart, and a digit stands
// from the letter after it as in the stored picture, 2 blank columns scaled: "2a" and "3b" alike.
void TaskPicturesTest::theExpressionsSignsStandApart()
{
    QFETCH(int, number);
    QFETCH(double, ratio);
    struct Expression {
        int signs;                  // with the full stop
        QList<int> digitLetterGaps; // which blank runs after "výrazu" lie between a digit and a letter
    };
    const std::array<Expression, 5> expressions{{{6, {1, 4}}, {6, {4}}, {6, {}}, {5, {1}}, {6, {}}}};
    static_assert(expressions.size() == TaskCatalogue::Tasks.size(), "an expression for each task of the catalogue");
    const Expression &expression = expressions[static_cast<std::size_t>(number - 1)];
    const Picture picture = load(number, ratio);

    const QList<Run> tail = bodyRuns(picture, 1, scaled(13, ratio)).mid(25); // after "hodnotu výrazu"
    QCOMPARE(lengths(tail, true).size(), expression.signs);
    const QList<int> blank = lengths(tail, false);
    for (int gap : expression.digitLetterGaps)
        QCOMPARE(blank[gap], scaled(2, ratio));
}

QTEST_APPLESS_MAIN(TaskPicturesTest)
#include "tst_taskpictures.moc"
