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
    , m_announcer(this)
{
}

void TForm1::Button1Click(QObject *)
{
    ::Button1Click(m_state, *this, m_random);
    announceTask();
}

void TForm1::Button2Click(QObject *)
{
    const bool retryMessageWasShown = Label3->Visible();
    ::Button2Click(m_state, *this);
    announceCheck(retryMessageWasShown);
}

namespace {

// A number as a voice should say it: "-7" would be read as a hyphen and a seven.
QString spokenNumber(const QString &number)
{
    return number.startsWith(u'-') ? QString::fromUtf8("mínus ") + number.mid(1) : number;
}

} // namespace

void TForm1::announceTask()
{
    const Task *task = TaskCatalogue::taskByNumber(m_state.TaskNumber);
    if (!task)
        return;
    const std::string_view formula = task->spokenFormula;
    m_announcer.announce(QString::fromUtf8("Vypočítajte a krúžok b podľa výrazu %1, a je %2, b je %3.")
                             .arg(QString::fromUtf8(formula.data(), static_cast<qsizetype>(formula.size())),
                                  spokenNumber(Edit1->Text()), spokenNumber(Edit2->Text())));
}

void TForm1::announceCheck(bool retryMessageWasShown)
{
    // A retry message that appears announces itself; one already there is spoken again.
    if (retryMessageWasShown && Label3->Visible())
        Label3->announceAgain();
    else if (Button1->Visible())
        m_announcer.announce(QString::fromUtf8("Správne. Pokračujte tlačidlom %1.").arg(Button1->text()));
}

void TForm1::setControlVisible(Control control, bool visible)
{
    switch (control) {
    case Control::Image1: return Image1->SetVisible(visible);
    case Control::Image2: return Image2->SetVisible(visible);
    case Control::Image3: return Image3->SetVisible(visible);
    case Control::Image4: return Image4->SetVisible(visible);
    case Control::Image5: return Image5->SetVisible(visible);
    case Control::Button1: return Button1->SetVisible(visible);
    case Control::Button2: return Button2->SetVisible(visible);
    case Control::Label3: return Label3->SetVisible(visible);
    }
}

TEdit *TForm1::edit(Field field) const
{
    switch (field) {
    case Field::Edit1: return Edit1;
    case Field::Edit2: return Edit2;
    case Field::Edit3: return Edit3;
    }
    return nullptr;
}

std::string TForm1::fieldText(Field field) const
{
    return edit(field)->Text().toStdString();
}

void TForm1::setFieldText(Field field, const std::string &text)
{
    edit(field)->SetText(QString::fromStdString(text));
}
