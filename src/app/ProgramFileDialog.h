#pragma once

#include "app/ProgramRequest.h"

#include <QFileDialog>

class QSettings;

// The File Open dialog for NC programs: Qt's own dialog (the same on every
// desktop), window-modal on its parent, one existing file, in the detail
// view with the columns of ProgramFileColumns, wide enough that every column
// shows its entries whole. Its filters: "NC Data (*.ncd)" first, then
// standard G-code and every file.
class ProgramFileDialog : public QFileDialog {
    Q_OBJECT
public:
    explicit ProgramFileDialog(QWidget* parent);

    // Opens on file, with the filter of its reader chosen: accepting it
    // as it stands reads it as it was read.
    void preselect(const ProgramRequest& file);
    // The chosen file with its reader: standard G-code when chosen through
    // the G-code filter whatever its name, else the reader its name asks for.
    ProgramRequest chosenProgram() const;

    // The folder and filter of the last file opened, as kept in settings
    // ("Settings/OpenFolder", "Settings/OpenFilter": the filter's place in
    // kFilters); a folder gone since, or nothing kept, leaves the dialog's own.
    void showLastPlace(QSettings& settings);
    // Keeps the folder and filter of the file chosen.
    void keepPlace(QSettings& settings) const;

    static const QStringList kFilters; // in the order the dialog offers them

private:
    void fitColumns();
    void suffixFor(const QString& filter);
};
