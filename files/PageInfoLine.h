#pragma once

#include "files/ItemDef.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>

class QLabel;
class QTimer;

// The browser page's information line: what the page last did or refused, a clicked row, or
// that it waits for the device. A wait is shown only once it lasts; a silent device's notice
// stays until the device is found again.
class PageInfoLine : public QObject
{
    Q_DECLARE_TR_FUNCTIONS(CFileShow)
public:
    enum class Tone { Plain, Error, Done };

    PageInfoLine(QLabel *label, QObject *parent);

    // The line for a clicked row: the name in green, then "[文件夹]" for a folder, or the size
    // and the last change (local time) for a file.
    static QString textOf(const ItemDef &item);

    void setHtml(const QString &html);
    void say(const QString &text, Tone tone = Tone::Plain);
    void clear() { setHtml(QString()); }
    void describe(const ItemDef &item) { setHtml(textOf(item)); }
    // What the line says now, as plain text.
    QString plainText() const;

    // Said in red and kept until found() replaces it.
    void sayDeviceMissing(const QString &text);
    bool saysDeviceMissing() const { return m_state == State::Missing; }

    // An exchange began: waitingText is shown once it lasts, unless the device is missing.
    void exchangeStarted(const QString &waitingText);
    void exchangeEnded();

private:
    enum class State { Plain, Waiting, Missing };

    void showWaiting();

    QLabel *m_label;
    QTimer *m_waitingTimer;
    QString m_waitingText;
    State m_state = State::Plain;
};
