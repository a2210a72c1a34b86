#pragma once

#include "actions/OverwriteCheck.h"

#include <QCoreApplication>
#include <QString>

// The words of a question asked before one copy of a file replaces another (an upload or a
// download onto a name that exists, an edit saved over a device copy changed meanwhile): a
// heading that names the file and the device, then both copies with their sizes and times,
// the newer one marked, so that the user chooses knowing what each side holds.
class ReplaceQuestion
{
    Q_DECLARE_TR_FUNCTIONS(ReplaceQuestion)

public:
    struct Side
    {
        QString label; // "设备上的文件", "本地文件", ...
        OverwriteCheck::Copy copy;
    };

    // heading, a blank line, then one line for each side ("label：size，time（较新）").
    static QString text(const QString &heading, const Side &first, const Side &second);
    // "1.20KB（1234字节）", or "大小未知" for -1.
    static QString sizeText(qint64 bytes);
    // Local time to the second, or "修改时间未知" for -1.
    static QString modifiedText(qint64 mtime);
};
