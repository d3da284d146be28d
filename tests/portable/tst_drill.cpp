// SPDX-License-Identifier: GPL-3.0-or-later
// The drill's checks on the null platform, with no test framework, so that every compiler that
// builds the program runs them: the window and the logic as the program has them, clicked through
// Form1's buttons.
#include "exercise/ExerciseState.h"
#include "exercise/TaskCatalogue.h"
#include "exercise/TaskRandom.h"
#include "platform/FormLayout.h"
#include "platform/TButton.h"
#include "platform/TEdit.h"
#include "platform/TImage.h"
#include "platform/TLabel.h"
#include "platform/null/NullButton.h"
#include "platform/null/NullEdit.h"
#include "platform/null/ShownErrorBox.h"
#include "platform/null/TApplication.h"
#include "platform/null/TForm.h"
#include "tests/common/ExerciseFakes.h"
#include "tests/common/ReferenceTasks.h"
#include "tests/portable/CheckRunner.h"
#include "window/Form1Layout.h"
#include "window/Unit1.h"

#include "BadAnswers.h"
#include "PastedAnswers.h"

#include <charconv>
#include <cstdint>
#include <functional>
#include <set>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Written out, not taken from the catalogue: the range the operands are drawn from, ends included.
constexpr int LowestOperand = -10;
constexpr int HighestOperand = 19;

// The title of an event's error box: that of the program file main() names below, KOLMIRA.EXE.
constexpr const char *ApplicationTitle = "Kolmira";

TApplication *application = nullptr;

// Clicks a button of the null platform as the pupil would.
void click(TButton *button)
{
    auto *null = dynamic_cast<NullButton *>(button);
    if (!null)
        throw std::logic_error("a button of another platform");
    null->click();
}

std::string joined(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &line : lines)
        text += text.empty() ? line : ", " + line;
    return text;
}

std::string spoken(int number)
{
    return number < 0 ? "mínus " + std::to_string(-number) : std::to_string(number);
}

// What the window says of a new task.
std::string taskAnnouncement(const ReferenceTask &task, int a, int b)
{
    return "Vypočítajte a krúžok b podľa výrazu " + std::string(task.spokenFormula) + ", a je " + spoken(a) + ", b je "
        + spoken(b) + ".";
}

// The exercise window with its own state and scripted draws.
struct Drill {
    ExerciseState state;
    ScriptedRandom random;
    TForm1 form{state, random};

    // Draws task `task` with operands a and b through Button1.
    void newTask(int task, int a, int b)
    {
        random.draws = {task - 1, a - LowestOperand, b - LowestOperand};
        click(form.Button1);
    }
    // Types `typed` over the answer field and checks it through Button2.
    void answer(const std::string &typed)
    {
        form.Edit3->SetText(typed);
        click(form.Button2);
    }

    // The controls that the drill shows and hides, those shown, in the window's order.
    std::string shown() const
    {
        std::vector<Control> changing(TaskCatalogue::PictureSlots.begin(), TaskCatalogue::PictureSlots.end());
        changing.insert(changing.end(), {Control::NewTaskButton, Control::CheckButton, Control::RetryMessage});
        std::string names;
        for (const Control id : changing) {
            const std::string name(nameOf(id));
            if (form.control<TControl>(name)->Visible())
                names += names.empty() ? name : " " + name;
        }
        return names;
    }
    // Whether the controls that no click hides are all shown.
    bool steadyControlsShown() const
    {
        const TControl *steady[] = {form.Edit1, form.Edit2, form.Edit3, form.Label1, form.Label2, form.Label4};
        for (const TControl *control : steady) {
            if (!control->Visible())
                return false;
        }
        return true;
    }
    const std::vector<std::string> &said() const { return form.native().announcements; }
    std::string lastSaid() const { return said().empty() ? std::string() : said().back(); }
};

int operandIn(const TEdit *field)
{
    const std::string text = field->Text();
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw std::runtime_error("an operand field holds \"" + text + "\"");
    return value;
}

std::string pictureOf(int task)
{
    return "Image" + std::to_string(task); // task n shows its picture in Image n
}

// A new task after another, solved, that left its answer in the field.
void aNewTaskShowsItsPictureAloneAndItsOperands(Checks &check, const ReferenceTask &task)
{
    Drill drill;
    const ReferenceTask &other = task.number == 1 ? ReferenceTasks.back() : ReferenceTasks.front();
    drill.newTask(other.number, 3, 4);
    drill.answer(std::to_string(other.value(3, 4)));
    drill.random.calls.clear();

    drill.newTask(task.number, LowestOperand, HighestOperand);

    const std::string below = "below " + std::to_string(HighestOperand - LowestOperand + 1);
    check.equal(joined(drill.random.calls),
                "reseed, below " + std::to_string(ReferenceTasks.size()) + ", " + below + ", " + below,
                "the draws, after one reseed");
    check.equal(drill.state.TaskNumber, task.number, "the task drawn");
    check.equal(drill.shown(), pictureOf(task.number) + " Button2", "shown");
    check.expect(drill.steadyControlsShown(), "the fields and labels shown");
    check.equal(drill.form.Edit1->Text(), std::to_string(LowestOperand), "a");
    check.equal(drill.form.Edit2->Text(), std::to_string(HighestOperand), "b");
    check.equal(drill.form.Edit3->Text(), "", "the answer field");
    check.equal(drill.lastSaid(), taskAnnouncement(task, LowestOperand, HighestOperand), "said");
}

// At the corners of the operands' range and inside it: one more than the value is wrong, the
// value is right.
void theTaskAsksForItsValue(Checks &check, const ReferenceTask &task)
{
    Drill drill;
    const std::pair<int, int> operands[] = {{LowestOperand, LowestOperand},
                                            {LowestOperand, HighestOperand},
                                            {HighestOperand, LowestOperand},
                                            {HighestOperand, HighestOperand},
                                            {0, 7},
                                            {-3, -1}};
    for (const auto &[a, b] : operands) {
        const std::string at = " at a = " + std::to_string(a) + ", b = " + std::to_string(b);
        drill.newTask(task.number, a, b);
        const long long value = task.value(a, b);
        drill.answer(std::to_string(value + 1));
        check.equal(drill.shown(), pictureOf(task.number) + " Button2 Label3",
                    "shown after " + std::to_string(value + 1) + at);
        drill.answer(std::to_string(value));
        check.equal(drill.shown(), pictureOf(task.number) + " Button1", "shown after " + std::to_string(value) + at);
    }
}

// A pupil's 3000 tasks with the program's own generator, each solved to draw the next.
void realDrawsCoverTheTasksAndTheOperandsAndNothingElse(Checks &check)
{
    std::uint64_t reading = 0;
    TaskRandom random([&reading] { return ++reading; });
    ExerciseState state;
    TForm1 form(state, random);
    std::set<int> tasks;
    std::set<int> operands;
    for (int round = 0; round < 3000; ++round) {
        click(form.Button1);
        const int a = operandIn(form.Edit1);
        const int b = operandIn(form.Edit2);
        const ReferenceTask *task = referenceTask(state.TaskNumber);
        if (!check.expect(task, "a task of the reference, not " + std::to_string(state.TaskNumber)))
            return;
        tasks.insert(task->number);
        operands.insert({a, b});
        form.Edit3->SetText(std::to_string(task->value(a, b)));
        click(form.Button2);
    }
    std::set<int> everyTask;
    for (const ReferenceTask &task : ReferenceTasks)
        everyTask.insert(task.number);
    check.expect(tasks == everyTask, "every task drawn, and no other");
    check.equal(operands.size(), std::size_t(HighestOperand - LowestOperand + 1), "different operands");
    check.equal(*operands.begin(), LowestOperand, "the lowest operand");
    check.equal(*operands.rbegin(), HighestOperand, "the highest operand");
}

std::string verdictName(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Right: return "right";
    case Verdict::Wrong: return "wrong";
    case Verdict::ConversionError: return "conversion error";
    case Verdict::NoTask: return "no task";
    }
    return "?";
}

// The row's answer typed into the window with the row's task open, and checked through Button2.
void theAnswerIsJudged(Checks &check, const BadAnswer &row)
{
    Drill drill;
    const std::string picture = row.task ? pictureOf(row.task) + " " : "";
    if (row.task)
        drill.newTask(row.task, row.a, row.b);
    drill.state.CharIndex = UntouchedCharIndex;
    const std::string before = drill.shown();
    const std::size_t boxes = shownErrorBoxes().size();

    drill.form.Edit3->SetText(row.typed);
    // Before the first task Button2 is hidden, out of a click's reach: its handler is run directly.
    if (row.task)
        click(drill.form.Button2);
    else
        TApplication::deliverEvent([&drill] { drill.form.Button2Click(drill.form.Button2); });

    // A check that judges nothing leaves the window as it was.
    Verdict verdict = Verdict::NoTask;
    if (shownErrorBoxes().size() != boxes)
        verdict = Verdict::ConversionError;
    else if (drill.shown() == before)
        verdict = Verdict::NoTask;
    else if (drill.shown() == picture + "Button1")
        verdict = Verdict::Right;
    else if (drill.shown() == picture + "Button2 Label3")
        verdict = Verdict::Wrong;
    else
        check.expect(false, "the window as a verdict leaves it, not " + drill.shown());
    check.equal(verdictName(verdict), verdictName(row.verdict), "the verdict");
    check.equal(drill.form.Edit3->Text(), row.fieldAfter, "the answer field after");
    check.equal(drill.state.AnswerText, row.typed, "the answer text noted");
    check.equal(drill.state.AnswerIsNumber, row.answerIsNumber, "AnswerIsNumber");
    check.equal(drill.state.CharIndex, row.charIndex, "CharIndex");
    if (verdict != Verdict::ConversionError)
        return;
    check.equal(shownErrorBoxes().size(), boxes + 1, "error boxes");
    check.equal(shownErrorBoxes().back().title, ApplicationTitle, "the error box's title");
    check.equal(shownErrorBoxes().back().message, row.error + ".", "the error box's text");
    check.equal(drill.shown(), before, "shown after the error box");
}

// A text of the table of pastes with the right answer in its place.
std::string filled(std::string text, std::string_view answer)
{
    for (auto at = text.find("{answer}"); at != std::string::npos; at = text.find("{answer}", at + answer.size()))
        text.replace(at, std::string_view("{answer}").size(), answer);
    return text;
}

// A row of the shared table of pastes, pasted over an answer typed before, then checked: task 1
// at a = -3, b = -1 asks for -9.
void aPasteIsJudgedAsTheFieldHoldsIt(Checks &check, const PastedAnswer &row)
{
    Drill drill;
    drill.newTask(1, -3, -1);
    drill.form.Edit3->SetText("5");
    auto *field = dynamic_cast<NullEdit *>(drill.form.Edit3);
    if (!check.expect(field, "a field of the null platform"))
        return;

    field->paste(filled(row.pasted, "-9"));
    check.equal(field->Text(), filled(row.held, "-9"), "the field after the paste");
    click(drill.form.Button2);

    check.equal(field->Text(), filled(row.checked, "-9"), "the field after the check");
    check.equal(drill.shown(), row.right ? "Image1 Button1" : "Image1 Button2 Label3", "shown after the check");
}

// The window's states through a pupil's clicks, and what each click has the window say.
void theWindowGoesThroughItsStates(Checks &check)
{
    Drill drill;
    const std::string retry = "Nesprávne, skúste znovu.";
    const std::string solved = "Správne. Pokračujte tlačidlom Ďalšiu úlohu.";
    struct Step {
        const char *what;
        std::function<void()> click;
        std::string shown;
        std::string said; // empty: nothing new said
    };
    const Step steps[] = {
        {"task 3 drawn at a = 3, b = 4", [&] { drill.newTask(3, 3, 4); }, "Image3 Button2",
         taskAnnouncement(*referenceTask(3), 3, 4)},
        {"a wrong answer", [&] { drill.answer("24"); }, "Image3 Button2 Label3", retry},
        {"a wrong answer again, the retry message said again", [&] { drill.answer("x"); }, "Image3 Button2 Label3",
         retry},
        {"an answer beyond 32 bits", [&] { drill.answer("99999999999"); }, "Image3 Button2 Label3", ""},
        {"the right answer", [&] { drill.answer("25"); }, "Image3 Button1", solved},
        {"task 5 drawn at a = -10, b = 0", [&] { drill.newTask(5, -10, 0); }, "Image5 Button2",
         taskAnnouncement(*referenceTask(5), -10, 0)},
        {"the right answer at once", [&] { drill.answer("0"); }, "Image5 Button1", solved},
    };
    check.equal(drill.shown(), "Button1", "shown in a fresh window");
    check.expect(drill.said().empty(), "nothing said in a fresh window");
    const std::size_t boxes = shownErrorBoxes().size();
    for (const Step &step : steps) {
        const std::string after = std::string(" after ") + step.what;
        const std::size_t said = drill.said().size();
        step.click();
        check.equal(drill.shown(), step.shown, "shown" + after);
        check.expect(drill.steadyControlsShown(), "the fields and labels shown" + after);
        check.equal(drill.said().size(), said + (step.said.empty() ? 0 : 1), "things said" + after);
        if (!step.said.empty())
            check.equal(drill.lastSaid(), step.said, "said" + after);
    }
    check.equal(shownErrorBoxes().size(), boxes + 1, "error boxes");
}

// The program's start-up as main() runs it, with two events queued for its loop.
void theStartupBuildsForm1AndTheLoopRunsTheQueuedClicks(Checks &check)
{
    std::string afterTheClick;
    const int exitCode = application->Execute([&afterTheClick] {
        application->Initialize();
        application->UseFont(Form1Layout().font);
        application->CreateForm(Form1);
        application->native().post([] { click(Form1->Button1); });
        application->native().post(
            [&afterTheClick] { afterTheClick = Form1->Button2->Visible() ? "shown" : "hidden"; });
        application->Run();
    });
    check.equal(exitCode, 0, "the exit code");
    check.equal(afterTheClick, "shown", "Button2 after the click of Button1");
}

// A window of `rows` alone, in the window's own face and colour.
FormLayout layoutOf(std::vector<ControlRow> rows)
{
    const FormLayout &form1 = Form1Layout();
    return {.caption = "Layout",
            .left = 0,
            .top = 0,
            .width = 300,
            .height = 200,
            .color = form1.color,
            .font = form1.font,
            .pixelsPerInch = form1.pixelsPerInch,
            .textHeight = form1.textHeight,
            .controls = std::move(rows)};
}

ControlRow editRow(const char *name, int tabOrder)
{
    return {.kind = ControlKind::Edit{.readOnly = false, .tabOrder = tabOrder},
            .name = name,
            .bounds = {10, 10 + 30 * tabOrder, 100, 24},
            .visible = true};
}

// Edit fields and buttons in the order their tab orders give, those of the same one as stored;
// pictures and labels outside it.
void theTabStopsFollowTheTabOrders(Checks &check)
{
    const FormLayout layout = layoutOf({
        {.kind = ControlKind::Button{.caption = "Last", .tabOrder = 3}, .name = "Last", .bounds = {}, .visible = true},
        {.kind = ControlKind::Label{.caption = "A label"}, .name = "Label", .bounds = {}, .visible = true},
        editRow("Second", 1),
        {.kind = ControlKind::Image{.picture = "pictures/task1.bmp"}, .name = "Image", .bounds = {}, .visible = true},
        editRow("First", 0),
        editRow("Third", 2),
        editRow("AlsoThird", 2),
    });
    std::vector<std::string> names;
    for (const ControlRow *stop : layout.tabStops())
        names.push_back(stop->name);
    check.equal(joined(names), "First, Second, Third, AlsoThird, Last", "the tab stops");
}

// Building a window refuses a layout that names a control twice.
void aLayoutThatNamesAControlTwiceIsRefused(Checks &check)
{
    const FormLayout layout = layoutOf({editRow("Edit1", 0), editRow("Edit2", 1), editRow("Edit1", 2)});
    try {
        TForm form(layout);
        check.expect(false, "the window refused");
    } catch (const std::runtime_error &error) {
        check.equal(std::string(error.what()), "The layout names Edit1 twice", "the failure");
    }
}

void aStartupFailureIsReportedAndGivesTheExitCode1(Checks &check)
{
    const std::size_t boxes = shownErrorBoxes().size();
    const int exitCode = application->Execute([] { throw std::runtime_error("The layout names Edit1 twice"); });
    check.equal(exitCode, 1, "the exit code");
    if (!check.equal(shownErrorBoxes().size(), boxes + 1, "error boxes"))
        return;
    check.equal(shownErrorBoxes().back().title, "Application Error", "the box's title");
    check.equal(shownErrorBoxes().back().message, "The layout names Edit1 twice", "its text");
}

} // namespace

int main()
{
    char programFile[] = "KOLMIRA.EXE";
    char *arguments[] = {programFile, nullptr};
    TApplication theApplication(1, arguments);
    application = &theApplication;

    std::vector<CheckCase> cases;
    for (const ReferenceTask &task : ReferenceTasks) {
        const std::string number = std::to_string(task.number);
        cases.push_back({"a new task shows task " + number + "'s picture alone and its operands",
                         [&task](Checks &check) { aNewTaskShowsItsPictureAloneAndItsOperands(check, task); }});
        cases.push_back({"task " + number + " asks for " + std::string(task.formula),
                         [&task](Checks &check) { theTaskAsksForItsValue(check, task); }});
    }
    cases.push_back({"real draws give every task and every operand from -10 to 19, and nothing else",
                     realDrawsCoverTheTasksAndTheOperandsAndNothingElse});
    for (const BadAnswer &row : BadAnswers) {
        cases.push_back(
            {"the answer check: " + std::string(row.name), [&row](Checks &check) { theAnswerIsJudged(check, row); }});
    }
    for (const PastedAnswer &row : PastedAnswers) {
        cases.push_back({"a paste: " + std::string(row.name),
                         [&row](Checks &check) { aPasteIsJudgedAsTheFieldHoldsIt(check, row); }});
    }
    cases.push_back({"the window's states through the two buttons", theWindowGoesThroughItsStates});
    cases.push_back({"the tab stops follow the tab orders", theTabStopsFollowTheTabOrders});
    cases.push_back({"a layout that names a control twice is refused", aLayoutThatNamesAControlTwiceIsRefused});
    cases.push_back({"the program's start-up builds Form1 and its loop runs the queued clicks",
                     theStartupBuildsForm1AndTheLoopRunsTheQueuedClicks});
    cases.push_back(
        {"a failure at start-up is reported and gives the exit code 1", aStartupFailureIsReportedAndGivesTheExitCode1});
    return runChecks(cases);
}
