// SPDX-License-Identifier: GPL-3.0-or-later
// The committed task pictures: their stored form byte by byte, and the
// placement and measures of the type, measured from the pixels.

#include "InkPicture.h"

#include <QFile>
#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <array>

namespace {

using Box = InkPicture::Box;
using Run = InkPicture::Run;

constexpr int kWidth = 618;
constexpr int kHeight = 103;
constexpr int kRowBytes = 1856;
constexpr int kFileSize = 191222;
constexpr int kPixelOffset = 54;

struct Picture {
    QByteArray bytes;
    InkPicture ink;
    QList<Box> lines;     // the three bands of text, top to bottom
    std::array<int, 3> baselines;
};

QByteArray readPicture(int number)
{
    QFile file(QStringLiteral(KOLMIRA_RESOURCES_DIR "/pictures/task%1.bmp").arg(number));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

Picture load(int number)
{
    const QByteArray bytes = readPicture(number);
    if (bytes.size() != kFileSize)
        qFatal("task%d.bmp is missing or not %d bytes", number, kFileSize);
    InkPicture ink(bytes, kWidth, kHeight);
    const QList<Box> lines = ink.bands();
    std::array<int, 3> baselines{};
    for (int i = 0; i < 3 && i < lines.size(); ++i)
        baselines[static_cast<std::size_t>(i)] = ink.baselineOf(lines[i]);
    return Picture{bytes, ink, lines, baselines};
}

quint32 u32(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint16 u16(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

QList<int> lengths(const QList<Run>& runs, bool ink)
{
    QList<int> out;
    for (const Run& run : runs)
        if (run.ink == ink)
            out.append(run.length);
    return out;
}

// Blank runs between the ink of a line, counting only the rows from `above`
// rows over the baseline down to the baseline: descenders may reach under
// the letter before them, as in type.
QList<Run> bodyRuns(const Picture& picture, int line, int above = 13)
{
    const int baseline = picture.baselines[static_cast<std::size_t>(line)];
    return picture.ink.columnRuns(picture.lines[line], baseline - above, baseline);
}

void addPictureRows()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("baseline1");
    QTest::addColumn<int>("baseline2");
    QTest::addColumn<int>("baseline3");
    QTest::newRow("task 1: 2a + 3b") << 1 << 15 << 24 << 48 << 85;
    QTest::newRow("task 2: a² + 3b") << 2 << 13 << 22 << 48 << 84;
    QTest::newRow("task 3: a² + b²") << 3 << 16 << 21 << 47 << 84;
    QTest::newRow("task 4: 4a + 3") << 4 << 13 << 24 << 48 << 84;
    QTest::newRow("task 5: 2·a·b") << 5 << 11 << 24 << 48 << 84;
}

} // namespace

class TaskPicturesTest : public QObject {
    Q_OBJECT

private slots:
    void storedForm_data() { addPictureRows(); }
    void storedForm();
    void placement_data() { addPictureRows(); }
    void placement();
    void letterHeights_data() { addPictureRows(); }
    void letterHeights();
    void accents_data() { addPictureRows(); }
    void accents();
    void dots_data() { addPictureRows(); }
    void dots();
    void lineWidthsAndMargins_data() { addPictureRows(); }
    void lineWidthsAndMargins();
    void bracketsAndRing_data() { addPictureRows(); }
    void bracketsAndRing();
    void spacingOfTheWords_data() { addPictureRows(); }
    void spacingOfTheWords();
    void expression_data();
    void expression();
};

void TaskPicturesTest::storedForm()
{
    QFETCH(int, number);
    const QByteArray bytes = readPicture(number);
    QCOMPARE(bytes.size(), kFileSize);

    QCOMPARE(bytes.left(2), QByteArray("BM"));
    QCOMPARE(u32(bytes, 2), quint32(kFileSize));
    QCOMPARE(u16(bytes, 6), quint16(0));
    QCOMPARE(u16(bytes, 8), quint16(0));
    QCOMPARE(u32(bytes, 10), quint32(kPixelOffset));

    QCOMPARE(u32(bytes, 14), quint32(40));
    QCOMPARE(qint32(u32(bytes, 18)), kWidth);
    QCOMPARE(qint32(u32(bytes, 22)), kHeight); // positive: bottom row first
    QCOMPARE(u16(bytes, 26), quint16(1));
    QCOMPARE(u16(bytes, 28), quint16(24));
    QCOMPARE(u32(bytes, 30), quint32(0));
    QCOMPARE(u32(bytes, 34), quint32(kRowBytes * kHeight));
    for (int field = 38; field < 54; field += 4)
        QCOMPARE(u32(bytes, field), quint32(0));

    int black = 0, white = 0;
    for (int row = 0; row < kHeight; ++row) {
        const int start = kPixelOffset + row * kRowBytes;
        for (int x = 0; x < kWidth; ++x) {
            const QByteArray pixel = bytes.mid(start + 3 * x, 3);
            if (pixel == QByteArray(3, '\0'))
                ++black;
            else if (pixel == QByteArray(3, '\xff'))
                ++white;
            else
                QFAIL(qPrintable(QStringLiteral("a pixel of stored row %1 is neither black nor white").arg(row)));
        }
        QCOMPARE(bytes.mid(start + 3 * kWidth, 2), QByteArray(2, '\0'));
    }
    QVERIFY(black > 0);
    QVERIFY(white > 0);
}

void TaskPicturesTest::placement()
{
    QFETCH(int, number);
    QFETCH(int, left);
    QFETCH(int, baseline1);
    QFETCH(int, baseline2);
    QFETCH(int, baseline3);
    const Picture picture = load(number);

    QCOMPARE(picture.lines.size(), 3);
    for (const Box& line : picture.lines)
        QCOMPARE(line.left, left);
    QCOMPARE(picture.baselines[0], baseline1);
    QCOMPARE(picture.baselines[1], baseline2);
    QCOMPARE(picture.baselines[2], baseline3);
}

// Capitals and ascenders 11 rows counting the baseline row, x-height 7,
// descenders 3 below the baseline, the comma 2.
void TaskPicturesTest::letterHeights()
{
    QFETCH(int, number);
    const Picture picture = load(number);
    const auto& base = picture.baselines;

    for (int line = 0; line < 3; ++line) {
        const int baseline = base[static_cast<std::size_t>(line)];
        const QList<Box> pieces = picture.ink.piecesIn(picture.lines[line]);
        // D, h and V start the three lines.
        QCOMPARE(pieces.first().top, baseline - 10);
        QCOMPARE(pieces.first().bottom, baseline);

        QMap<int, int> tops; // of the pieces standing on the baseline
        for (const Box& piece : pieces)
            if (piece.bottom == baseline)
                ++tops[piece.top];
        const int mostCommonTop = std::max_element(tops.cbegin(), tops.cend()).key();
        QCOMPARE(baseline - mostCommonTop + 1, 7);
    }

    // Line 1: nothing but the brackets rises over the capitals, and only
    // commas and descenders go below the baseline.
    const int baseline = base[0];
    int tallLetters = 0, commas = 0, descenders = 0;
    for (const Box& piece : picture.ink.piecesIn(picture.lines[0])) {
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
    QCOMPARE(tallLetters, 9);  // D, d, h, l, k, d, d, b, d
    QCOMPARE(commas, 2);       // "čísel," and "a,b"
    QCOMPARE(descenders, 8);   // j p p ý p j j p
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
        for (const Box& piece : picture.ink.piecesIn(picture.lines[line])) {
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

// The full stop and both dots of the colon are single pixels, the full
// stop and the colon's lower dot on the baseline.
void TaskPicturesTest::dots()
{
    QFETCH(int, number);
    const Picture picture = load(number);

    const Box fullStop = picture.ink.piecesIn(picture.lines[1]).last();
    QCOMPARE(fullStop.pixels, 1);
    QCOMPARE(fullStop.bottom, picture.baselines[1]);

    const QList<Box> third = picture.ink.piecesIn(picture.lines[2]);
    const Box upper = third.at(third.size() - 2);
    const Box lower = third.last();
    QCOMPARE(upper.pixels, 1);
    QCOMPARE(lower.pixels, 1);
    QCOMPARE(upper.left, lower.left);
    QCOMPARE(lower.bottom, picture.baselines[2]);
    QCOMPARE(upper.bottom, picture.baselines[2] - 6);
}

void TaskPicturesTest::lineWidthsAndMargins()
{
    QFETCH(int, number);
    const Picture picture = load(number);

    QCOMPARE(picture.lines[0].width(), 584);
    QCOMPARE(picture.lines[2].width(), 77);

    // "hodnotu výrazu" ends where the first gap of 7 or more blank columns starts.
    const QList<Run> runs = bodyRuns(picture, 1);
    const auto gap = std::find_if(runs.cbegin(), runs.cend(), [](const Run& run) { return !run.ink && run.length >= 7; });
    QVERIFY(gap != runs.cend());
    QCOMPARE(gap->first - picture.lines[1].left, 99);

    const int blankRight = kWidth - 1 - picture.lines[0].right;
    QVERIFY2(blankRight >= 18 && blankRight <= 23, qPrintable(QString::number(blankRight)));
    const int blankBelow = kHeight - 1 - picture.lines[2].bottom;
    QVERIFY2(blankBelow == 14 || blankBelow == 15, qPrintable(QString::number(blankBelow)));
    for (int y = 0; y < kHeight; ++y)
        QVERIFY2(!picture.ink.ink(kWidth - 1, y), "column 617 must stay blank");
}

void TaskPicturesTest::bracketsAndRing()
{
    QFETCH(int, number);
    const Picture picture = load(number);
    const int baseline = picture.baselines[0];
    const QList<Box> pieces = picture.ink.piecesIn(picture.lines[0]);

    QList<int> stems;
    for (const Box& piece : pieces) {
        if (piece.height() != 19)
            continue;
        QCOMPARE(piece.top, baseline - 13);
        QCOMPARE(piece.bottom, baseline + 5);
        QCOMPARE(piece.width(), 3);
        QCOMPARE(piece.pixels, 19 + 2 * 2);
        for (int x = piece.left; x <= piece.right; ++x) {
            int rows = 0;
            for (int y = piece.top; y <= piece.bottom; ++y)
                rows += picture.ink.ink(x, y) ? 1 : 0;
            if (rows == 19)
                stems.append(x);
        }
    }
    QCOMPARE(stems.size(), 2);
    QCOMPARE(stems[1] - stems[0], 31);
    QVERIFY2(picture.ink.ink(stems[0] + 2, baseline - 13), "the bar of [ points inwards");
    QVERIFY2(picture.ink.ink(stems[1] - 2, baseline + 5), "the bar of ] points inwards");

    const auto ring = std::find_if(pieces.cbegin(), pieces.cend(), [&](const Box& piece) {
        return piece.width() == 5 && piece.height() == 5;
    });
    QVERIFY(ring != pieces.cend());
    QCOMPARE(ring->top, baseline - 6);
    QCOMPARE(ring->bottom, baseline - 2);
    QCOMPARE(ring->pixels, 12);
    QVERIFY2(!picture.ink.ink(ring->left + 2, ring->top + 2), "the ring is open");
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

// Everything on line 2 after "výrazu": the blank columns before each sign
// and the ink widths of the signs as columns see them ("3b" is one run:
// the two touch).
void TaskPicturesTest::expression_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QList<int>>("fewestBlank");
    QTest::addColumn<QList<int>>("mostBlank");
    QTest::addColumn<QList<int>>("inkWidths");
    QTest::newRow("task 1: 2a + 3b")
        << 1 << QList<int>{7, 2, 5, 4, 4} << QList<int>{8, 2, 5, 4, 5} << QList<int>{6, 7, 7, 13, 1};
    QTest::newRow("task 2: a² + 3b")
        << 2 << QList<int>{7, 2, 6, 4, 4} << QList<int>{8, 2, 6, 4, 5} << QList<int>{7, 4, 7, 13, 1};
    QTest::newRow("task 3: a² + b²")
        << 3 << QList<int>{7, 2, 6, 4, 1, 4} << QList<int>{8, 2, 6, 4, 1, 5} << QList<int>{7, 4, 7, 7, 4, 1};
    QTest::newRow("task 4: 4a + 3")
        << 4 << QList<int>{7, 2, 5, 4, 4} << QList<int>{8, 2, 5, 4, 5} << QList<int>{7, 7, 7, 6, 1};
    QTest::newRow("task 5: 2·a·b")
        << 5 << QList<int>{7, 4, 4, 4, 4, 4} << QList<int>{8, 4, 4, 4, 4, 5} << QList<int>{6, 1, 7, 1, 7, 1};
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

    for (const Box& piece : picture.ink.piecesIn(picture.lines[1])) {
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

QTEST_APPLESS_MAIN(TaskPicturesTest)
#include "tst_taskpictures.moc"
