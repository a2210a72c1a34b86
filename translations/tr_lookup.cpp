// Asks compiled catalogues, through QTranslator as the programs do, for every text of a .ts
// file that lupdate wrote, under the context it is filed under there. Prints each text that a
// catalogue does not answer; exits 1 when there is any.
//   velkor_tr_lookup TEXTS.ts CATALOGUE.qm...
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <QTranslator>
#include <QXmlStreamReader>

#include <vector>

namespace {

// One message of the .ts file: the context it is filed under, its source text, its disambiguation
// comment, and whether its numerus attribute is yes.
struct Text
{
    QString context;
    QString source;
    QString comment;
    bool numerus = false;
};

// Each context's name sets the context for the messages that follow it, and each message start
// resets the whole text. The finished text is stored when the message element closes.
std::vector<Text> readTexts(QFile &file)
{
    std::vector<Text> texts;
    QString context;
    Text text;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("message")) {
            texts.push_back(text);
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("message"))
            text = {context, {}, {}, xml.attributes().value("numerus") == QLatin1String("yes")};
        else if (xml.name() == QLatin1String("source"))
            text.source = xml.readElementText();
        else if (xml.name() == QLatin1String("comment"))
            text.comment = xml.readElementText();
    }
    // A malformed file yields no texts rather than a partial list, so main reports no texts and
    // exits 2.
    if (xml.hasError())
        texts.clear();
    return texts;
}

int missingIn(const QString &catalogue, const std::vector<Text> &texts, QTextStream &out)
{
    QTranslator translator;
    // A catalogue that fails to load counts as one missing text, which makes the exit status 1.
    if (!translator.load(catalogue)) {
        out << "cannot load " << catalogue << '\n';
        return 1;
    }
    int missing = 0;
    for (const Text &text : texts) {
        // An n of 1 asks for a plural form and -1 for a plain one. An empty comment is passed as
        // null so that it matches texts with no disambiguation.
        const QString found = translator.translate(
            text.context.toUtf8().constData(), text.source.toUtf8().constData(),
            text.comment.isEmpty() ? nullptr : text.comment.toUtf8().constData(),
            text.numerus ? 1 : -1);
        if (found.isEmpty()) {
            out << "not in " << catalogue << ": [" << text.context << "] "
                << QString(text.source).replace(QLatin1Char('\n'), QLatin1String("\\n")) << '\n';
            ++missing;
        }
    }
    return missing;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments().mid(1);
    // Usage errors and unreadable input exit 2, which keeps them apart from 1 for missing texts.
    if (args.size() < 2) {
        out << "usage: velkor_tr_lookup TEXTS.ts CATALOGUE.qm...\n";
        return 2;
    }
    QFile file(args.first());
    if (!file.open(QIODevice::ReadOnly)) {
        out << "cannot read " << args.first() << '\n';
        return 2;
    }
    const std::vector<Text> texts = readTexts(file);
    if (texts.empty()) {
        out << "no texts in " << args.first() << '\n';
        return 2;
    }
    int missing = 0;
    for (const QString &catalogue : args.mid(1))
        missing += missingIn(catalogue, texts, out);
    if (missing == 0)
        out << "all " << texts.size() << " texts found in " << args.size() - 1 << " catalogues\n";
    return missing == 0 ? 0 : 1;
}
