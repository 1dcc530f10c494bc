#pragma once

#include <QDialog>

class QSpinBox;

// Asks for the number of the line to go to, 1 to the program's line count.
class GoToLineDialog : public QDialog {
    Q_OBJECT
public:
    // line: the 0-based line offered first.
    GoToLineDialog(int lineCount, int line, QWidget* parent = nullptr);

    // The 0-based line chosen.
    int line() const;
    QSpinBox* numberField() const { return m_pNumber; }

private:
    QSpinBox* m_pNumber;
};
