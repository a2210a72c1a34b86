/*
 * Keeps a FIFO queue of injected faults for each request family. take() hands out the head of a
 * queue, counts down its times and drops it when times reaches zero, so a head with times 0 or
 * less stays in force. isKnownKind() checks a kind against the list for its family.
 */
#include "FaultTable.h"

#include <QStringList>

qint64 Fault::number(qint64 fallback) const
{
    bool ok = false;
    // The argument is trimmed first, so " 250 " gives 250, while an empty or non-numeric argument
    // gives the fallback.
    const qint64 value = arg.trimmed().toLongLong(&ok);
    return ok ? value : fallback;
}

bool FaultTable::isKnownKind(const QString &family, const QString &kind)
{
    static const QStringList reply = {
        QStringLiteral("busy"),     QStringLiteral("err"),    QStringLiteral("error"),
        QStringLiteral("delay"),    QStringLiteral("close"),  QStringLiteral("badheader"),
        QStringLiteral("truncate"), QStringLiteral("body"),   QStringLiteral("raw"),
        QStringLiteral("short"),    QStringLiteral("upper"),  QStringLiteral("drop"),
        QStringLiteral("extra"),    QStringLiteral("refuse"), QStringLiteral("keep"),
        QStringLiteral("port"),     QStringLiteral("stall"),  QStringLiteral("silent"),
        QStringLiteral("trickle"),  QStringLiteral("flip"),   QStringLiteral("reset")};
    static const QStringList discovery = {QStringLiteral("silent"),  QStringLiteral("garbage"),
                                          QStringLiteral("address"), QStringLiteral("delay"),
                                          QStringLiteral("raw"),     QStringLiteral("forged")};
    static const QStringList update = {QStringLiteral("port0"), QStringLiteral("close"),
                                       QStringLiteral("drop"),  QStringLiteral("delay"),
                                       QStringLiteral("hold"),  QStringLiteral("slow")};
    // SEARCH and IDENT share the discovery kinds, and UPDATE has its own list. Any other family is
    // checked against the reply kinds.
    if (family == QLatin1String("SEARCH") || family == QLatin1String("IDENT"))
        return discovery.contains(kind);
    if (family == QLatin1String("UPDATE"))
        return update.contains(kind);
    return reply.contains(kind);
}

void FaultTable::add(const QString &family, const Fault &fault)
{
    m_queues[family].append(fault);
}

void FaultTable::clear(const QString &family)
{
    // An empty family clears the queues of every family.
    if (family.isEmpty())
        m_queues.clear();
    else
        m_queues.remove(family);
}

Fault FaultTable::take(const QString &family)
{
    auto it = m_queues.find(family);
    // A missing or empty queue yields a default Fault.
    if (it == m_queues.end() || it->isEmpty())
        return Fault();
    // The copy is taken before the count drops. A head with times 2 is returned with 2 and left
    // with 1, and the next take returns it with 1 and removes it.
    Fault fault = it->first();
    if (fault.times > 0 && --it->first().times == 0)
        it->removeFirst();
    return fault;
}
