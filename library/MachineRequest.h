#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A request saved at a machine's control: a small program whose file name follows one of the
// request patterns and whose first comment names the program wanted, "(REQ O1234)",
// "(REQ PART-A.NC)" or "(PRG=1234)"; and the answer that replaces it, a program of comments
// the control can show (upper-case ASCII).
//
// Both lists are application settings: "request_program" (file name patterns with "*",
// comma-separated; O9999 when not set) and "request_forms" (what a comment starts with before
// the name, comma-separated; "REQ" and "PRG=" when not set). A name of digits alone is an
// O-number: "1234" asks for O1234.
class MachineRequest
{
public:
    enum class Answer {
        Sent,        // program, revision, time
        NotApproved, // program
        Unknown,     // program
        Failed,      // program, reason
    };

    // The largest file read as a request: anything bigger is no request.
    static constexpr qint64 kMaxSize = 4096;

    MachineRequest(const QStringList &patterns, const QStringList &forms);
    // From the application's settings.
    static MachineRequest fromSettings();
    static QStringList defaultPatterns();
    static QStringList defaultForms();
    // A comma-separated setting as a list; empty parts left out.
    static QStringList splitSetting(const QString &text);

    const QStringList &patterns() const { return m_patterns; }
    const QStringList &forms() const { return m_forms; }

    // Whether a device file of that name may be a request (compared without case).
    bool isRequestName(const QString &fileName) const;
    // The program the bytes' first comment asks for; empty when it is no request.
    QString programAsked(const QByteArray &bytes) const;

    // The answer's comment line, "(SENT O1234 R3 2026-12-14 14:05)"; reason only for
    // Failed. time in ms since the epoch, shown in this PC's local time.
    static QString answerLine(Answer answer, const QString &program, int revision = 0,
                              qint64 timeMs = 0, const QString &reason = QString());
    // The answer file's bytes: the line and an end of line.
    static QByteArray answerFile(const QString &line);
    // text as the control shows it: upper case, printable ASCII, no parentheses.
    static QString controlText(const QString &text);

private:
    QStringList m_patterns;
    QStringList m_forms;
};
