// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target of the answer check: arbitrary bytes as the text of the answer field, judged by the
// real answer check, against a reference of the answer-check rules written here independently:
// the form of an integer by a byte loop, the range and the value over decimal strings, without
// StrToInt, from_chars or the task catalogue's formulas (the tests' reference gives those). Any
// difference aborts. Only the number of tasks and the operand range are taken from the catalogue,
// so the inputs cover what it offers.
//
// One input: 4 bytes of set-up, then the answer text.
//   byte 0  bits 0 to 6: the task number, modulo the number of tasks + 2 (0 and the last select
//           no task); bit 7: the retry message is already shown
//   byte 1  operand a: the lowest operand plus the byte modulo the operands' count
//   byte 2  operand b, likewise
//   byte 3  CharIndex before the check, as a signed byte; its bit 0 is AnswerIsNumber before it
// A shorter input counts its missing set-up bytes as 0 and has an empty answer text.

#include "exercise/AnswerCheck.h"
#include "exercise/ExerciseState.h"
#include "exercise/ExerciseWindow.h"
#include "exercise/IntConversion.h"
#include "exercise/TaskCatalogue.h"
#include "tests/common/ReferenceTasks.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using TaskCatalogue::LowestOperand;
using TaskCatalogue::OperandCount;
using TaskCatalogue::TaskCount;
static_assert(TaskCount + 2 <= 0x80 && OperandCount <= 0x100, "one set-up byte reaches every task and operand");

// One operation that the check did on the window, or that the reference expects of it.
struct Operation {
    enum Kind { Read, Write, Show, Hide } kind;
    std::string_view target; // the name of the control or field
    std::string text;        // of a Write

    bool operator==(const Operation &) const = default;
};

std::string printable(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        }
    }
    return out;
}

std::string describe(const std::vector<Operation> &operations)
{
    std::string out;
    for (const Operation &operation : operations) {
        static const char *const kinds[] = {"read", "write", "show", "hide"};
        out += std::string(" ") + kinds[operation.kind] + " " + std::string(operation.target);
        if (operation.kind == Operation::Write)
            out += " \"" + printable(operation.text) + "\"";
        out += ";";
    }
    return out;
}

// The window as the check finds it with a task open, and a log of what the check does to it.
class RecordingWindow : public ExerciseWindow {
public:
    void setControlVisible(Control control, bool visible) override
    {
        log.push_back({visible ? Operation::Show : Operation::Hide, nameOf(control), {}});
        shown[indexOf(control)] = visible;
    }
    std::string fieldText(Field field) const override
    {
        log.push_back({Operation::Read, nameOf(field), {}});
        return texts[indexOf(field)];
    }
    void setFieldText(Field field, const std::string &text) override
    {
        log.push_back({Operation::Write, nameOf(field), text});
        texts[indexOf(field)] = text;
    }

    [[noreturn]] static void failed(const std::string &what, std::string_view answer)
    {
        std::fprintf(stderr, "answer check differs from the reference for \"%s\": %s\n", printable(answer).c_str(),
                     what.c_str());
        std::abort();
    }

    std::array<bool, ExerciseControls::Controls.size()> shown{};
    std::array<std::string, ExerciseControls::Fields.size()> texts;
    mutable std::vector<Operation> log;
};

// ---- The reference ------------------------------------------------------------------------------

enum class Verdict { Right, Wrong, None, ConversionError };

const char *nameOf(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Right: return "right";
    case Verdict::Wrong: return "wrong";
    case Verdict::None: return "none";
    case Verdict::ConversionError: return "conversion error";
    }
    return "?";
}

constexpr std::string_view Digits = "0123456789";

bool isAsciiDigit(char c)
{
    return Digits.find(c) != std::string_view::npos;
}

// "-" or a digit first, then digits only.
bool hasIntegerForm(std::string_view text)
{
    bool form = !text.empty();
    std::size_t position = 0;
    for (const char c : text) {
        const bool allowed = isAsciiDigit(c) || (position == 0 && c == '-');
        if (!allowed)
            form = false;
        ++position;
    }
    return form;
}

// The value of an integer-form text as canonical decimal ("-" only before a non-zero magnitude,
// no leading zeros), or empty when it is no 32-bit signed number.
std::string exactValue(std::string_view text)
{
    const bool negative = !text.empty() && text.front() == '-';
    std::string_view magnitude = text.substr(negative ? 1 : 0);
    if (magnitude.empty())
        return {};
    while (magnitude.size() > 1 && magnitude.front() == '0')
        magnitude.remove_prefix(1);
    const std::string_view limit = negative ? "2147483648" : "2147483647";
    if (magnitude.size() > limit.size() || (magnitude.size() == limit.size() && magnitude > limit))
        return {};
    if (magnitude == "0")
        return "0";
    return (negative ? "-" : "") + std::string(magnitude);
}

std::string decimal(long long value)
{
    if (value == 0)
        return "0";
    std::string reversed;
    for (long long rest = value < 0 ? -value : value; rest > 0; rest /= 10)
        reversed += Digits[static_cast<std::size_t>(rest % 10)];
    if (value < 0)
        reversed += '-';
    return {reversed.rbegin(), reversed.rend()};
}

// The task's value as canonical decimal, or empty for a number that selects no task.
std::string taskValue(int task, long long a, long long b)
{
    const ReferenceTask *reference = referenceTask(task);
    return reference ? decimal(reference->value(a, b)) : std::string();
}

struct Outcome {
    std::string fieldAfter;
    Verdict verdict = Verdict::None;
    std::string error;
    bool answerIsNumber = false;
    std::string answerText;
    std::int32_t charIndex = 0;
    std::vector<Operation> log;
};

Outcome reference(std::string_view typed, int task, int a, int b, std::int32_t charIndexBefore)
{
    Outcome out;
    out.answerText = std::string(typed);
    out.answerIsNumber = hasIntegerForm(typed);
    out.charIndex = typed.size() >= 2 ? static_cast<std::int32_t>(typed.size()) + 1 : charIndexBefore;
    out.fieldAfter = out.answerIsNumber ? std::string(typed) : "0";

    out.log.push_back({Operation::Read, nameOf(Field::Answer), {}});
    if (!out.answerIsNumber)
        out.log.push_back({Operation::Write, nameOf(Field::Answer), "0"});

    const std::string expected = taskValue(task, a, b);
    if (expected.empty())
        return out;
    out.log.push_back({Operation::Read, nameOf(Field::Answer), {}});
    const std::string value = exactValue(out.fieldAfter);
    if (value.empty()) {
        out.verdict = Verdict::ConversionError;
        out.error = "'" + out.fieldAfter + "' is not a valid integer value";
        return out;
    }
    if (value == expected) {
        out.verdict = Verdict::Right;
        out.log.push_back({Operation::Show, nameOf(Control::NewTaskButton), {}});
        out.log.push_back({Operation::Hide, nameOf(Control::CheckButton), {}});
        out.log.push_back({Operation::Hide, nameOf(Control::RetryMessage), {}});
    } else {
        out.verdict = Verdict::Wrong;
        out.log.push_back({Operation::Show, nameOf(Control::RetryMessage), {}});
    }
    return out;
}

// ---- One run ------------------------------------------------------------------------------------

std::uint8_t setupByte(const std::uint8_t *data, std::size_t size, std::size_t index)
{
    return index < size ? data[index] : 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    constexpr std::size_t SetupSize = 4;
    const int task = (setupByte(data, size, 0) & 0x7f) % (TaskCount + 2);
    const bool retryShown = (setupByte(data, size, 0) & 0x80) != 0;
    const int a = LowestOperand + setupByte(data, size, 1) % OperandCount;
    const int b = LowestOperand + setupByte(data, size, 2) % OperandCount;
    const auto charIndexBefore = static_cast<std::int32_t>(static_cast<std::int8_t>(setupByte(data, size, 3)));
    const bool answerIsNumberBefore = (setupByte(data, size, 3) & 1) != 0;
    const std::string typed = size > SetupSize
        ? std::string(reinterpret_cast<const char *>(data) + SetupSize, size - SetupSize)
        : std::string();

    ExerciseState state;
    state.TaskNumber = task;
    state.OperandA = a;
    state.OperandB = b;
    state.CharIndex = charIndexBefore;
    state.AnswerIsNumber = answerIsNumberBefore;
    state.AnswerText = "text of the check before";

    RecordingWindow window;
    if (task >= 1 && task <= TaskCount)
        window.shown[indexOf(TaskCatalogue::PictureSlots[static_cast<std::size_t>(task - 1)])] = true;
    window.shown[indexOf(Control::CheckButton)] = true;
    window.shown[indexOf(Control::RetryMessage)] = retryShown;
    window.texts[indexOf(Field::OperandA)] = decimal(a);
    window.texts[indexOf(Field::OperandB)] = decimal(b);
    window.texts[indexOf(Field::Answer)] = typed;
    const RecordingWindow before = window;

    Outcome actual;
    try {
        checkAnswer(state, window);
        // The verdict as the window shows it: none without any change of visibility.
        bool visibilityTouched = false;
        for (const Operation &operation : window.log)
            visibilityTouched =
                visibilityTouched || operation.kind == Operation::Show || operation.kind == Operation::Hide;
        const bool solved = window.shown[indexOf(Control::NewTaskButton)]
            && !window.shown[indexOf(Control::CheckButton)] && !window.shown[indexOf(Control::RetryMessage)];
        actual.verdict = !visibilityTouched ? Verdict::None : solved ? Verdict::Right : Verdict::Wrong;
    } catch (const EConvertError &error) {
        actual.verdict = Verdict::ConversionError;
        actual.error = error.what();
    } catch (...) {
        RecordingWindow::failed("the check raised something other than EConvertError", typed);
    }
    actual.fieldAfter = window.texts[indexOf(Field::Answer)];
    actual.answerIsNumber = state.AnswerIsNumber;
    actual.answerText = state.AnswerText;
    actual.charIndex = state.CharIndex;
    actual.log = window.log;

    const Outcome expected = reference(typed, task, a, b, charIndexBefore);

    // The controls as the expected operations leave them.
    auto expectedShown = before.shown;
    for (const Operation &operation : expected.log) {
        if (operation.kind != Operation::Show && operation.kind != Operation::Hide)
            continue;
        for (const auto &control : ExerciseControls::Controls) {
            if (control.name == operation.target)
                expectedShown[indexOf(control.id)] = operation.kind == Operation::Show;
        }
    }

    const auto check = [&typed](bool same, const std::string &what) {
        if (!same)
            RecordingWindow::failed(what, typed);
    };
    check(actual.log == expected.log,
          "operations on the window:" + describe(actual.log) + " expected" + describe(expected.log));
    check(actual.fieldAfter == expected.fieldAfter,
          "field after \"" + printable(actual.fieldAfter) + "\", expected \"" + printable(expected.fieldAfter) + "\"");
    check(window.shown == expectedShown, "visibility of the controls afterwards");
    check(window.texts[indexOf(Field::OperandA)] == before.texts[indexOf(Field::OperandA)]
              && window.texts[indexOf(Field::OperandB)] == before.texts[indexOf(Field::OperandB)],
          "the operand fields changed");
    check(actual.error == expected.error,
          "error \"" + printable(actual.error) + "\", expected \"" + printable(expected.error) + "\"");
    check(actual.verdict == expected.verdict,
          std::string("verdict ") + nameOf(actual.verdict) + ", expected " + nameOf(expected.verdict));
    check(actual.answerIsNumber == expected.answerIsNumber,
          "AnswerIsNumber " + std::to_string(actual.answerIsNumber) + ", expected "
              + std::to_string(expected.answerIsNumber));
    check(actual.answerText == expected.answerText, "AnswerText \"" + printable(actual.answerText) + "\"");
    check(actual.charIndex == expected.charIndex,
          "CharIndex " + std::to_string(actual.charIndex) + ", expected " + std::to_string(expected.charIndex));
    check(state.TaskNumber == task && state.OperandA == a && state.OperandB == b, "the task or its operands changed");
    return 0;
}
