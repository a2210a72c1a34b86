#pragma once

#include <QAction>
#include <QRegularExpression>
#include <QString>

// A menu entry's words without its accelerator: "刷新(&R)" and "&Refresh" read "刷新" and
// "Refresh", "设置(&S)…" reads "设置…", "&&" a plain "&". Tests find entries by these words,
// so that choosing another letter moves no test.
inline QString entryText(const QString &text)
{
    static const QRegularExpression suffix(QStringLiteral("\\(&[^&]\\)"));
    static const QRegularExpression marked(QStringLiteral("&(.)"));
    QString plain = text;
    plain.remove(suffix);
    plain.replace(marked, QStringLiteral("\\1"));
    return plain;
}

inline QString entryText(const QAction *action)
{
    return entryText(action->text());
}
