// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/Unit1.h"

#include "exercise/AnswerCheck.h"
#include "exercise/ExerciseState.h"
#include "exercise/NewTask.h"
#include "exercise/TaskCatalogue.h"
#include "exercise/TaskRandom.h"
#include "platform/TButton.h"
#include "platform/TEdit.h"
#include "platform/TImage.h"
#include "platform/TLabel.h"
#include "window/Form1Layout.h"

// Connects the window's controls to the drill. Each click handler passes the form, as an
// ExerciseWindow, to a drill function that can read and change the controls through the overrides
// at the end, and only then announces the outcome. The default constructor uses the state and
// generator kept at file scope; the other stores references, so its caller must keep both objects
// alive as long as the form.
TForm1 *Form1 = nullptr;

namespace {

// What the drill keeps between clicks, once for the whole run.
ExerciseState exerciseState;
TaskRandom taskRandom;

} // namespace

TForm1::TForm1()
    : TForm1(exerciseState, taskRandom)
{
}

TForm1::TForm1(ExerciseState &state, RandomSource &random)
    : TForm(Form1Layout())
    , Image1(control<TImage>("Image1"))
    , Button1(control<TButton>("Button1"))
    , Image2(control<TImage>("Image2"))
    , Image3(control<TImage>("Image3"))
    , Image4(control<TImage>("Image4"))
    , Image5(control<TImage>("Image5"))
    , Edit1(control<TEdit>("Edit1"))
    , Edit2(control<TEdit>("Edit2"))
    , Edit3(control<TEdit>("Edit3"))
    , Label1(control<TLabel>("Label1"))
    , Label2(control<TLabel>("Label2"))
    , Button2(control<TButton>("Button2"))
    , Label3(control<TLabel>("Label3"))
    , Label4(control<TLabel>("Label4"))
    , m_state(state)
    , m_random(random)
{
    // Has to follow the lookups above, since it checks that they have taken every control.
    checkEveryControlTaken();
}

void TForm1::Button1Click(TObject *)
{
    drawNewTask(m_state, *this, m_random);
    announceTask();
}

void TForm1::Button2Click(TObject *)
{
    // Read before the check, which can change the label; announceCheck needs both the earlier and
    // the later state.
    const bool retryMessageWasShown = Label3->Visible();
    checkAnswer(m_state, *this);
    announceCheck(retryMessageWasShown);
}

namespace {

// A number as a voice should say it: "-7" would be read as a hyphen and a seven.
std::string spokenNumber(const std::string &number)
{
    return number.starts_with('-') ? "mínus " + number.substr(1) : number;
}

} // namespace

void TForm1::announceTask()
{
    // Uses the task number and operands as they stand, so the new task must already be drawn.
    const Task *task = TaskCatalogue::taskByNumber(m_state.TaskNumber);
    if (!task)
        return;
    announce("Vypočítajte a krúžok b podľa výrazu " + std::string(task->spokenFormula) + ", a je "
             + spokenNumber(Edit1->Text()) + ", b je " + spokenNumber(Edit2->Text()) + ".");
}

// A visible Button1 is taken as the sign of a right answer. When the message has just appeared and
// Button1 is hidden, nothing is said here.
void TForm1::announceCheck(bool retryMessageWasShown)
{
    // A retry message that appears announces itself; one already there is spoken again.
    if (retryMessageWasShown && Label3->Visible())
        Label3->announceAgain();
    else if (Button1->Visible())
        announce("Správne. Pokračujte tlačidlom " + Button1->Caption() + ".");
}

void TForm1::setControlVisible(Control control, bool visible)
{
    // Without a default, a compiler can warn when a new Control has no case.
    switch (control) {
    case Control::Task1Picture: return Image1->SetVisible(visible);
    case Control::Task2Picture: return Image2->SetVisible(visible);
    case Control::Task3Picture: return Image3->SetVisible(visible);
    case Control::Task4Picture: return Image4->SetVisible(visible);
    case Control::Task5Picture: return Image5->SetVisible(visible);
    case Control::NewTaskButton: return Button1->SetVisible(visible);
    case Control::CheckButton: return Button2->SetVisible(visible);
    case Control::RetryMessage: return Label3->SetVisible(visible);
    }
}

TEdit *TForm1::edit(Field field) const
{
    switch (field) {
    case Field::OperandA: return Edit1;
    case Field::OperandB: return Edit2;
    case Field::Answer: return Edit3;
    }
    // Both callers below use the pointer unchecked, so a new Field needs its own case above.
    return nullptr;
}

std::string TForm1::fieldText(Field field) const
{
    return edit(field)->Text();
}

void TForm1::setFieldText(Field field, const std::string &text)
{
    edit(field)->SetText(text);
}
