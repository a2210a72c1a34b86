#pragma once

#include <QMessageBox>

// Every modal box of the client goes through here, so that tests can answer the next box
// without racing it with timers: MessageBox::setNextAnswer(QMessageBox::Yes) makes the next
// call return Yes at once without showing anything, and records what it would have shown.
class MessageBox
{
public:
    static QMessageBox::StandardButton
    information(QWidget *parent, const QString &title, const QString &text,
                QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static QMessageBox::StandardButton
    warning(QWidget *parent, const QString &title, const QString &text,
            QMessageBox::StandardButtons buttons = QMessageBox::Ok,
            QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static QMessageBox::StandardButton
    question(QWidget *parent, const QString &title, const QString &text,
             QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
             QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

    // A question whose buttons carry words of their own ("替换", "全部跳过"): each standard
    // button stands for one choice, so tests answer it like any other box. The text is plain
    // text (file names must not be read as markup). Esc gives escapeButton.
    struct Choice
    {
        QMessageBox::StandardButton button;
        QString text;
    };
    static QMessageBox::StandardButton ask(QWidget *parent, const QString &title,
                                           const QString &text, const QList<Choice> &choices,
                                           QMessageBox::StandardButton defaultButton,
                                           QMessageBox::StandardButton escapeButton);

    // Test seam. Answers are used in order, one per box.
    static void setNextAnswer(QMessageBox::StandardButton answer);
    // Without a queued answer, boxes are answered with their default (Ok for one button)
    // instead of being shown; for tests that do not care about the answer.
    static void setAutoAnswer(bool on);
    struct Shown
    {
        QString title;
        QString text;
    };
    static QList<Shown> shown();
    static void clearShown();

private:
    static QMessageBox::StandardButton answerOrShow(QMessageBox::Icon icon, QWidget *parent,
                                                    const QString &title, const QString &text,
                                                    QMessageBox::StandardButtons buttons,
                                                    QMessageBox::StandardButton defaultButton);
};
