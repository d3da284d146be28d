// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exercise/ExerciseWindow.h"
#include "platform/qt/Announcer.h"
#include "platform/qt/TForm.h"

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

    TImage *Image1;
    TButton *Button1;
    TImage *Image2;
    TImage *Image3;
    TImage *Image4;
    TImage *Image5;
    TEdit *Edit1;
    TEdit *Edit2;
    TEdit *Edit3;
    TLabel *Label1;
    TLabel *Label2;
    TButton *Button2;
    TLabel *Label3;
    TLabel *Label4;

    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);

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
    Announcer m_announcer;
};

// The exercise window once the start-up has built it.
extern TForm1 *Form1;
