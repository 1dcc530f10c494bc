#include "widgets/MessageBox.h"

#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QMessageBox>

void showMessageText(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, loadString(Res::kStrAppName), text, QMessageBox::Ok,
                    parent);
    box.setObjectName(QStringLiteral("dovrelinMessage"));
    box.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    box.exec();
}

void showMessage(QWidget* parent, int id) {
    showMessageText(parent, loadString(id));
}

QMessageBox::StandardButton askQuestion(QWidget* parent, const QString& text,
                                        QMessageBox::StandardButtons buttons) {
    QMessageBox box(QMessageBox::Question, loadString(Res::kStrAppName), text, buttons, parent);
    box.setObjectName(QStringLiteral("dovrelinQuestion"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(buttons & QMessageBox::Cancel ? QMessageBox::Cancel : QMessageBox::No);
    box.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    box.exec();
    return box.standardButton(box.clickedButton());
}
