#pragma once

#include "ProgramWindow.h"

class PictureButton;

// A step of the notice wizard after the first: "Aiuto" and "Indietro", which
// closes the step and goes back to the one before, and at the right end of the
// tool bar the button that goes on.
class WizardStepWindow : public ProgramWindow
{
    Q_OBJECT

public:
    explicit WizardStepWindow(const Frame &frame, QWidget *parent = nullptr);

    void spdHelpClick();
    void spdIndietroClick();

    PictureButton *spdHelp;
    PictureButton *spdIndietro;

protected:
    // The button that goes on, after the others.
    PictureButton *addForwardButton(const QString &objectName, const QString &caption, const QString &hint,
                                    const QString &picture);

    void leave() override { spdIndietroClick(); }
};
