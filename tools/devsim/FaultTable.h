#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// One injected misbehaviour. `times` counts the requests it still applies to; -1 keeps it
// until it is cleared.
struct Fault
{
    QString kind; // empty: behave normally
    QByteArray arg;
    int times = -1;
    int delayMs = 0;

    bool isSet() const { return !kind.isEmpty(); }
    bool is(const char *name) const { return kind == QLatin1String(name); }
    qint64 number(qint64 fallback = 0) const;
};

// The faults of one device, a queue per family: each request of the family takes the fault
// at the head of its queue, so "busy twice, then err 5 once, then normal" is three entries.
class FaultTable
{
public:
    static bool isKnownKind(const QString &family, const QString &kind);

    void add(const QString &family, const Fault &fault);
    void clear(const QString &family = QString());
    Fault take(const QString &family);

private:
    QHash<QString, QList<Fault>> m_queues;
};
