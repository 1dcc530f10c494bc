#include "app/ProgramSaveDialog.h"

#include "app/ProgramFileDialog.h"

#include <QDir>

namespace {

constexpr int kGCodeFilter = 1;

} // namespace

ProgramSaveDialog::ProgramSaveDialog(const ProgramRequest& file, QWidget* parent)
    : QFileDialog(parent) {
    setObjectName(QStringLiteral("fileSaveDialog"));
    setOption(QFileDialog::DontUseNativeDialog);
    setWindowModality(Qt::WindowModal);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setNameFilters(ProgramFileDialog::kFilters);
    const bool standard = file.dialect == Dialect::Standard;
    selectNameFilter(ProgramFileDialog::kFilters[standard ? kGCodeFilter : 0]);
    if (file.path.isEmpty()) {
        setDirectory(QDir::currentPath());
    } else {
        setDirectory(QFileInfo(file.path).absolutePath());
        selectFile(QFileInfo(file.path).fileName());
    }
}

QString ProgramSaveDialog::chosenPath() const {
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}
