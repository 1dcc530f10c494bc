#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// Shows string id of the string table in a warning box with an OK button and
// the caption "Dovrelin", modal to parent's window only, so that top-level
// tool windows (the G-code list) stay usable. Waits until it is dismissed.
void showMessage(QWidget* parent, int id);
// The same for a text already formatted from the string table.
void showMessageText(QWidget* parent, const QString& text);
// A question with the buttons given ("はい", "いいえ", "ｷｬﾝｾﾙ"), the first of
// them the default, shown as the boxes above; the button pressed, Escape
// counting as "ｷｬﾝｾﾙ" where it is offered and as "いいえ" otherwise.
QMessageBox::StandardButton askQuestion(QWidget* parent, const QString& text,
                                        QMessageBox::StandardButtons buttons);
