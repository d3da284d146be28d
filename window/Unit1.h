// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exercise/ExerciseWindow.h"
#include "platform/TForm.h"

struct ExerciseState;
class RandomSource;
class TButton;
class TEdit;
class TImage;
class TLabel;

// The exercise window. The drill's logic reaches it only through ExerciseWindow.
class TForm1 : public TForm, public ExerciseWindow {
public:
    // Built from the stored layout, working on the program's one exercise state and generator.
    TForm1();
    TForm1(ExerciseState &state, RandomSource &random);

    TImage *const Image1;
    TButton *const Button1;
    TImage *const Image2;
    TImage *const Image3;
    TImage *const Image4;
    TImage *const Image5;
    TEdit *const Edit1;
    TEdit *const Edit2;
    TEdit *const Edit3;
    TLabel *const Label1;
    TLabel *const Label2;
    TButton *const Button2;
    TLabel *const Label3;
    TLabel *const Label4;

    void Button1Click(TObject *Sender);
    void Button2Click(TObject *Sender);

    void setControlVisible(Control control, bool visible) override;
    std::string fieldText(Field field) const override;
    void setFieldText(Field field, const std::string &text) override;

private:
    TEdit *edit(Field field) const;
    // What a screen reader hears of what a click did, which no focus move tells.
    void announceTask();
    void announceCheck(bool retryMessageWasShown);

    ExerciseState &m_state;
    RandomSource &m_random;
};

// The exercise window once the start-up has built it.
extern TForm1 *Form1;
