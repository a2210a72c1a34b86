#pragma once

#include <QByteArray>

#include <memory>

class QIODevice;
class QString;

// The SHA-256 of bytes that travel to or from a device, fed piece by piece as they move.
// Content decides whether a device holds what was sent: sizes agree after most NC edits
// (F100 becomes F250). It runs at the speed of the processor's SHA instructions, so that a
// hash beside every transfer costs little next to the network.
class ContentHash
{
public:
    static constexpr int kBytes = 32;

    ContentHash();
    ~ContentHash();
    ContentHash(ContentHash &&) noexcept;
    ContentHash &operator=(ContentHash &&) noexcept;

    void add(const char *data, qint64 length);
    void add(const QByteArray &data) { add(data.constData(), data.size()); }
    // The digest of everything added (32 bytes); the hash starts anew afterwards.
    QByteArray result();

    static QByteArray of(const QByteArray &data);
    // The digest of a local file's content; empty when it cannot be read whole.
    static QByteArray ofFile(const QString &path);
    static QByteArray ofDevice(QIODevice &device);

    // "9f86d0…" (64 lower-case hex digits), or an empty text for an empty digest.
    static QString toText(const QByteArray &digest);
    // The digest of a text written by toText(); empty when it is not one.
    static QByteArray fromText(const QString &text);

private:
    struct State;
    std::unique_ptr<State> m_state;
};
