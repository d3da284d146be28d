// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/Layout.h"

namespace {

constexpr Style I = Style::Italic;
constexpr Style U = Style::Upright;

Line firstLine()
{
    return Line{{
                    {U"Daná je operácia", U, 0},
                    {U"\u2218", U, 8},
                    {U"na množine prirodzených čísel, ktorá usporiadanej dvojici", U, 7},
                    {U"[", U, 8},
                    {U"a", I, 3},
                    {U",", U, 2},
                    {U"b", I, 2},
                    {U"]", U, 3},
                    {U"priradí", U, 7},
                },
                584};
}

Line secondLine(std::vector<Piece> expression, int gapBeforeFullStop)
{
    Line line{{{U"hodnotu výrazu", U, 0, 99}}, 0};
    line.pieces.insert(line.pieces.end(), expression.begin(), expression.end());
    line.pieces.push_back({U".", U, gapBeforeFullStop});
    return line;
}

Line thirdLine()
{
    return Line{{{U"Vypočítajte:", U, 0, 77}}, 0};
}

struct Task {
    int number;
    int left;
    std::array<int, 3> baselines;
    std::vector<Piece> expression;
    int gapBeforeFullStop;
};

// Blank columns in the expressions: 7 or 8 after "výrazu", 2 between a
// digit and a following letter (a, and b after 3), 5 before a +
// (6 after a superscript) and 4 after it, 2 before a ² after a and 1 after b,
// 4 on each side of a raised dot.
const std::vector<Task> &tasks()
{
    static const std::vector<Task> table = {
        {1, 15, {24, 48, 85}, {{U"2", U, 8}, {U"a", I, 2}, {U"+", U, 5}, {U"3", U, 4}, {U"b", I, 2}}, 4},
        {2, 13, {22, 48, 84}, {{U"a", I, 7}, {U"\u00B2", U, 2}, {U"+", U, 6}, {U"3", U, 4}, {U"b", I, 2}}, 4},
        {3, 16, {21, 47, 84}, {{U"a", I, 7}, {U"\u00B2", U, 2}, {U"+", U, 6}, {U"b", I, 4}, {U"\u00B2", U, 1}}, 5},
        {4, 13, {24, 48, 84}, {{U"4", U, 8}, {U"a", I, 2}, {U"+", U, 5}, {U"3", U, 4}}, 5},
        {5, 11, {24, 48, 84}, {{U"2", U, 8}, {U"\u00B7", U, 4}, {U"a", I, 4}, {U"\u00B7", U, 4}, {U"b", I, 4}}, 4},
    };
    return table;
}

} // namespace

std::vector<Picture> taskPictures()
{
    std::vector<Picture> pictures;
    for (const Task &task : tasks())
        pictures.push_back({task.number,
                            task.left,
                            task.baselines,
                            {firstLine(), secondLine(task.expression, task.gapBeforeFullStop), thirdLine()}});
    return pictures;
}
