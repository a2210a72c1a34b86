/*
 * Writes the page's information line as HTML into a QLabel, escaping plain texts and colouring
 * them by tone. A small state tracks what the line shows: a waiting text appears only once an
 * exchange has run longer than 400 ms, is cleared when that exchange ends, and never replaces a
 * missing-device message. Every write through setHtml returns the state to plain.
 */
#include "files/PageInfoLine.h"

#include "platform/TerminalText.h"

#include <QDateTime>
#include <QLabel>
#include <QTextDocument>
#include <QTimer>

namespace {

// A wait shorter than this is not worth a word on the information line.
constexpr int kWaitingShownAfterMs = 400;

const char kErrorColor[] = "#C00000";
const char kDoneColor[] = "#006000";

} // namespace

PageInfoLine::PageInfoLine(QLabel *label, QObject *parent)
    : QObject(parent), m_label(label), m_waitingTimer(new QTimer(this))
{
    // Fires once per start, 400 ms after the exchange began.
    m_waitingTimer->setSingleShot(true);
    m_waitingTimer->setInterval(kWaitingShownAfterMs);
    connect(m_waitingTimer, &QTimer::timeout, this, [this] { showWaiting(); });
}

// The texts keep the page's translation context. The device's name is shown escaped: neither an
// override nor markup in it may change how the line reads.
QString PageInfoLine::textOf(const ItemDef &item)
{
    QString text = tr("<font style='font-size:14px' color=#009F00>%1</font>")
                       .arg(TerminalText::shown(item.name).toHtmlEscaped());
    if (item.isDir)
        return text + tr("<font style='font-size:14px' color=#38f800>[文件夹]</font>");
    text += tr("<font style='font-size:14px' color=#0000FF>[%2]</font>")
                .arg(formatSize(qint64(item.size)));
    // mtime counts seconds since the epoch and is shown in local time.
    const QDateTime when = QDateTime::fromSecsSinceEpoch(qint64(item.mtime)).toLocalTime();
    text += tr("<font style='font-size:14px' color=#0000FF>[最后修改：%1</font>]")
                .arg(when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    return text;
}

void PageInfoLine::setHtml(const QString &html)
{
    m_state = State::Plain;
    m_label->setText(html);
}

void PageInfoLine::say(const QString &text, Tone tone)
{
    const QString escaped = TerminalText::shownLines(text).toHtmlEscaped();
    // Tones other than Error and Done give no colour attribute.
    const char *color = tone == Tone::Error  ? kErrorColor
                        : tone == Tone::Done ? kDoneColor
                                             : nullptr;
    setHtml(color ? QStringLiteral("<font style='font-size:14px' color=%1>%2</font>")
                        .arg(QLatin1String(color), escaped)
                  : QStringLiteral("<font style='font-size:14px'>%1</font>").arg(escaped));
}

QString PageInfoLine::plainText() const
{
    // Parsing the label's HTML strips the tags and turns escaped characters back into text.
    QTextDocument document;
    document.setHtml(m_label->text());
    return document.toPlainText();
}

void PageInfoLine::sayDeviceMissing(const QString &text)
{
    say(text, Tone::Error);
    // Set after say(), because say() resets the state to plain through setHtml.
    m_state = State::Missing;
}

void PageInfoLine::exchangeStarted(const QString &waitingText)
{
    m_waitingText = waitingText;
    // Restarting the timer means an exchange that ends within 400 ms never shows its waiting text.
    m_waitingTimer->start();
}

void PageInfoLine::exchangeEnded()
{
    m_waitingTimer->stop();
    // Only the waiting text is cleared; an error or result written in the meantime stays.
    if (m_state == State::Waiting)
        clear();
}

void PageInfoLine::showWaiting()
{
    // A missing-device message keeps its place instead of the waiting text.
    if (m_state == State::Missing)
        return;
    say(m_waitingText);
    m_state = State::Waiting;
}
