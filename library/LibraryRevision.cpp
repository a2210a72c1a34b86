/*
 * Turns a program revision into text for storage and for the user: its label and short hash, the
 * stored key of its source and the parse back, the translated words for its source and review
 * state, and the parse of a revision number as people type it. The translated strings all share
 * one private translation context.
 */
#include "library/LibraryRevision.h"

#include <QCoreApplication>

namespace {

// Gives these free functions a tr() context without needing a QObject.
struct LibraryRevisionTexts
{
    Q_DECLARE_TR_FUNCTIONS(LibraryRevisionTexts)
};

} // namespace

QString LibraryRevision::label() const
{
    return QStringLiteral("r%1").arg(number);
}

QString LibraryRevision::shortHash() const
{
    // The 32-byte hash gives 64 hex digits, and the first kShortHashDigits of them are kept.
    return QString::fromLatin1(sha256.toHex().left(kShortHashDigits));
}

QString LibraryRevision::sourceKey(Source source)
{
    switch (source) {
    case Source::File:
        return QStringLiteral("file");
    case Source::Edit:
        return QStringLiteral("edit");
    case Source::Machine:
        return QStringLiteral("machine");
    }
    return QString();
}

bool LibraryRevision::sourceFromKey(const QString &key, Source *source)
{
    // Tries every source's key in turn; for unknown text *source is left untouched.
    for (const Source candidate : {Source::File, Source::Edit, Source::Machine}) {
        if (key == sourceKey(candidate)) {
            *source = candidate;
            return true;
        }
    }
    return false;
}

QString LibraryRevision::sourceText(Source source)
{
    switch (source) {
    case Source::File:
        return LibraryRevisionTexts::tr("添加的文件");
    case Source::Edit:
        return LibraryRevisionTexts::tr("编辑");
    case Source::Machine:
        return LibraryRevisionTexts::tr("从机床收回");
    }
    return QString();
}

int LibraryRevision::parseNumber(const QString &text)
{
    QString digits = text;
    // "R12" becomes "12" and then 12, while "r" alone becomes empty and gives 0. The nine-digit
    // cap keeps toInt within int range, and "0" also gives 0.
    if (digits.startsWith(QLatin1Char('r'), Qt::CaseInsensitive))
        digits.remove(0, 1);
    // Digits only: "+3", " 3" and "0x3" are no revision.
    if (digits.isEmpty() || digits.size() > 9)
        return 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    }
    return digits.toInt();
}

QString LibraryRevision::sourceLabel() const
{
    // A collected copy with no device recorded falls back to the plain source words.
    return source == Source::Machine && !device.isEmpty()
               ? LibraryRevisionTexts::tr("从机床收回 %1").arg(device)
               : sourceText(source);
}

QString LibraryRevision::reviewText(const QString &review)
{
    if (review == QLatin1String(kPending))
        return LibraryRevisionTexts::tr("待审核");
    if (review == QLatin1String(kSetAside))
        return LibraryRevisionTexts::tr("已搁置");
    if (review == QLatin1String(kApproved))
        return LibraryRevisionTexts::tr("已批准");
    return QString();
}

QString LibraryRevision::sourceAndReview() const
{
    // With no review, the parenthesised part is left out.
    return review.isEmpty()
               ? sourceLabel()
               : LibraryRevisionTexts::tr("%1（%2）").arg(sourceLabel(), reviewText(review));
}
