#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;

// The list window's find bar: the text to find, next and previous, match
// case, and a word when nothing holds the text. It only asks; the list
// window searches and answers with showFound.
class GCodeFindBar : public QWidget {
    Q_OBJECT
public:
    explicit GCodeFindBar(QWidget* parent = nullptr);

    QString text() const;
    Qt::CaseSensitivity caseSensitivity() const;
    QLineEdit* textField() const { return m_pText; }

    // Shows the bar with its text selected and the focus in it.
    void open();
    // Whether the last search found its text.
    void showFound(bool found);

signals:
    void findNext();
    void findPrevious();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* m_pText;
    QCheckBox* m_pMatchCase;
    QLabel* m_pNotFound;
};
