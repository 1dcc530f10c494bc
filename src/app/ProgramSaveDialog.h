#pragma once

#include "app/ProgramRequest.h"

#include <QFileDialog>

// The Save As dialog for a program: Qt's own dialog, window-modal on its
// parent, with the Open dialog's filters, the program's reader's chosen;
// it asks before replacing a file. It opens in the program's folder with its
// file name, or in the current folder for a program without a file.
class ProgramSaveDialog : public QFileDialog {
    Q_OBJECT
public:
    ProgramSaveDialog(const ProgramRequest& file, QWidget* parent);

    // The file name chosen.
    QString chosenPath() const;
};
