/*
 * Reads identity records with a small state machine over raw bytes. Each field has its own buffer,
 * all are cleared at each "#", and a record is taken only when "$" ends the mode field. Nothing in
 * *record changes unless a complete record is found.
 */
#include "link/CIdentityParser.h"

namespace {

enum class State { Idle, Code, CodeEnd, Ip, Type, Mode };

// Every byte, a zero byte included (QString::fromLatin1(QByteArray) would stop there).
QString latin1(const QByteArray &bytes)
{
    return QString(QLatin1String(bytes.constData(), bytes.size()));
}

} // namespace

bool CIdentityParser::parse(const QByteArray &data, BroadCastFindDevRetDef *record)
{
    return parse(data.constData(), data.size(), record);
}

bool CIdentityParser::parse(const char *data, int length, BroadCastFindDevRetDef *record)
{
    State state = State::Idle;
    QByteArray code, ip, type, mode;
    for (int i = 0; i < length; ++i) {
        const char c = data[i];
        if (c == '#') {
            code.clear();
            ip.clear();
            type.clear();
            mode.clear();
            state = State::Code;
            continue;
        }
        switch (state) {
        case State::Idle:
            break;
        case State::Code:
            // Any three bytes form the code, a comma included. The byte after them must then be
            // ",".
            code.append(c);
            if (code.size() == 3)
                state = State::CodeEnd;
            break;
        case State::CodeEnd:
            state = c == ',' ? State::Ip : State::Idle;
            break;
        case State::Ip:
            if (c == ':')
                state = State::Type;
            else if (ip.size() == kMaxIp)
                state = State::Idle;
            else
                ip.append(c);
            break;
        case State::Type:
            if (c == ',')
                state = State::Mode;
            else if (type.size() == kMaxType)
                state = State::Idle;
            else
                type.append(c);
            break;
        case State::Mode:
            if (c == '$') {
                record->ip = latin1(ip);
                record->code = latin1(code);
                record->devType = latin1(type);
                record->marker = QStringLiteral("no_use_#DBG_001");
                bool ok = false;
                const int value = mode.toInt(&ok);
                record->netMode = ok ? value : 0;
                return true;
            }
            if (mode.size() == kMaxMode)
                state = State::Idle;
            else
                mode.append(c);
            break;
        }
    }
    return false;
}
