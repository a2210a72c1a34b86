/*
 * Routes the information, warning and question wrappers through answerOrShow, and questions with
 * custom buttons through ask. Both pass title and text through TerminalText before use. When the
 * process-wide Seam holds a queued answer or has auto-answer on, they record the would-be box in
 * Seam::shown and return without showing anything. Otherwise they build a modal plain-text
 * QMessageBox and return its result. Tests queue answers or enable auto-answer before the code
 * under test runs, read shown() afterwards, and empty the record with clearShown().
 */
#include "platform/MessageBox.h"

#include "platform/TerminalText.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QQueue>

namespace {

// State shared by every box in the process while tests steer the answers.
struct Seam
{
    // Answers are consumed first in, first out; each box takes at most one.
    QQueue<QMessageBox::StandardButton> answers;
    // Grows only when a box is answered without being shown, until clearShown().
    QList<MessageBox::Shown> shown;
    bool autoAnswer = false;
};

// A function-local static, built on its first call and kept until the process ends.
Seam &seam()
{
    static Seam s;
    return s;
}

} // namespace

QMessageBox::StandardButton MessageBox::information(QWidget *parent, const QString &title,
                                                    const QString &text,
                                                    QMessageBox::StandardButtons buttons,
                                                    QMessageBox::StandardButton defaultButton)
{
    // The warning and question wrappers differ from this one only in the icon they pass.
    return answerOrShow(QMessageBox::Information, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton MessageBox::warning(QWidget *parent, const QString &title,
                                                const QString &text,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton)
{
    return answerOrShow(QMessageBox::Warning, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton MessageBox::question(QWidget *parent, const QString &title,
                                                 const QString &text,
                                                 QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton defaultButton)
{
    return answerOrShow(QMessageBox::Question, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton MessageBox::ask(QWidget *parent, const QString &title,
                                            const QString &text, const QList<Choice> &choices,
                                            QMessageBox::StandardButton defaultButton,
                                            QMessageBox::StandardButton escapeButton)
{
    Seam &s = seam();
    const QString shownTitle = TerminalText::shown(title);
    const QString shownText = TerminalText::shownLines(text);
    // Either a queued answer or auto-answer suppresses the box; a queued answer is used before the
    // auto-answer fallback.
    if (!s.answers.isEmpty() || s.autoAnswer) {
        s.shown.append({shownTitle, shownText});
        // Unlike answerOrShow, this falls back to defaultButton even when it is NoButton, and a
        // queued answer is returned whether or not it is among the choices.
        return s.answers.isEmpty() ? defaultButton : s.answers.dequeue();
    }
    // NoButton, so that only the buttons added from the choices appear.
    QMessageBox box(QMessageBox::Question, shownTitle, shownText, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    for (const Choice &choice : choices)
        box.addButton(choice.button)->setText(choice.text);
    box.setDefaultButton(defaultButton);
    box.setEscapeButton(escapeButton);
    box.exec();
    // Closing the box without a button counts as the escape choice.
    QAbstractButton *clicked = box.clickedButton();
    // Maps the clicked button back to its standard value, so callers compare against the standard
    // buttons they passed in the choices.
    return clicked ? box.standardButton(clicked) : escapeButton;
}

// Each call queues one more answer: queuing Yes then No answers the next two boxes in that order.
void MessageBox::setNextAnswer(QMessageBox::StandardButton answer)
{
    seam().answers.enqueue(answer);
}

void MessageBox::setAutoAnswer(bool on)
{
    // Stays on until set off again, and leaves queued answers in place.
    seam().autoAnswer = on;
}

QList<MessageBox::Shown> MessageBox::shown()
{
    // Returned by value, so boxes recorded later do not change a list already taken.
    return seam().shown;
}

void MessageBox::clearShown()
{
    seam().shown.clear();
}

QMessageBox::StandardButton MessageBox::answerOrShow(QMessageBox::Icon icon, QWidget *parent,
                                                     const QString &title, const QString &text,
                                                     QMessageBox::StandardButtons buttons,
                                                     QMessageBox::StandardButton defaultButton)
{
    Seam &s = seam();
    // Names in a message are text, never markup, and show what they hold.
    const QString shownTitle = TerminalText::shown(title);
    const QString shownText = TerminalText::shownLines(text);
    if (!s.answers.isEmpty() || s.autoAnswer) {
        // The record holds the title and text after TerminalText, exactly as the box would have
        // shown them.
        s.shown.append({shownTitle, shownText});
        if (!s.answers.isEmpty())
            return s.answers.dequeue();
        // Fallback order: queued answer, then defaultButton, then Ok if the buttons include it,
        // else No. A warning with the default Ok button gives Ok; a question with Yes|No and no
        // default gives No.
        if (defaultButton != QMessageBox::NoButton)
            return defaultButton;
        return buttons.testFlag(QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::No;
    }
    QMessageBox box(icon, shownTitle, shownText, buttons, parent);
    // Plain text, so markup characters in names are shown as they are.
    box.setTextFormat(Qt::PlainText);
    // With NoButton, QMessageBox is left to choose its own default.
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    // exec() returns the standard button that was clicked, as an int.
    return QMessageBox::StandardButton(box.exec());
}
